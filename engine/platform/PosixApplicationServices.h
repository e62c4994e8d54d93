#pragma once
// Application services of a desktop: real programs are started for OpenURL, and their exits are
// collected at the end of each frame. The windowed platform derives from this for the pointer and
// the screensaver.
#include <sys/types.h>

#include <vector>

#include "engine/platform/ApplicationServices.h"

namespace nw {

class PosixApplicationServices : public ApplicationServices {
public:
    ~PosixApplicationServices() override;
    void OnEndOfFrame() override { Reap(); }

protected:
    bool Spawn(const std::vector<std::string>& argv) override;

private:
    void Reap();
    std::vector<pid_t> children_;
};

}  // namespace nw

#pragma once
// The texts of the prescription sheet shown at the end of a run.
#include <string>

namespace nw::game {

struct PrescriptionData {
    std::string title;
    std::string subtitle;
    std::string commonValue;
    std::string primaryValue;
    std::string importantvalue;
    std::string neuropointValue;

    PrescriptionData() = default;
    PrescriptionData(std::string title_, std::string subtitle_, std::string common, std::string primary,
                     std::string important, std::string neuropoint)
        : title(std::move(title_)),
          subtitle(std::move(subtitle_)),
          commonValue(std::move(common)),
          primaryValue(std::move(primary)),
          importantvalue(std::move(important)),
          neuropointValue(std::move(neuropoint)) {}
};

}  // namespace nw::game

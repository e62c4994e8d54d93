#pragma once
// A picture a camera renders into instead of the screen (the phone's map camera). The interface
// shows it through nativeTexture(), the backend's texture name (0 until first rendered, and always 0
// with the null backend). Its rows are stored bottom first, as the backend draws them.
#include <cstdint>
#include <string>

namespace nw {

class RenderTexture {
public:
    RenderTexture(int width, int height);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes below 1 become 1.
    void Resize(int width, int height);
    std::uint64_t version() const { return version_; }

    std::uint32_t nativeTexture() const { return nativeTexture_; }
    // Set by the backend that renders into it.
    void SetNativeTexture(std::uint32_t name) { nativeTexture_ = name; }

private:
    std::string name_;
    int width_;
    int height_;
    std::uint64_t version_ = 1;
    std::uint32_t nativeTexture_ = 0;
};

}  // namespace nw

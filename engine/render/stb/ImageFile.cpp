// PNG output through stb (the implementation lives in libstb).
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

#include "engine/render/Image.h"

namespace nw {

bool WritePng(const Image& image, const std::string& path, std::string* error) {
    if (image.empty()) {
        if (error) *error = "the image is empty";
        return false;
    }
    // Cleared first, so a failure that sets no errno doesn't report an older error; the reason is
    // added only when errno is nonzero.
    errno = 0;
    // Four bytes per pixel with packed rows, hence the stride of width * 4.
    const int ok = stbi_write_png(path.c_str(), image.width(), image.height(), 4, image.pixels().data(),
                                  image.width() * 4);
    if (!ok) {
        if (error) *error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace nw

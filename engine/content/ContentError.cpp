/*
 * Joins file, pointer and reason into the one line that what() returns, while each part stays
 * readable on its own.
 */
#include "engine/content/ContentError.h"

namespace nw::content {

namespace {
std::string Compose(const std::string& file, const std::string& pointer, const std::string& reason) {
    std::string text;
    if (!file.empty()) text += file + ": ";
    if (!pointer.empty()) text += pointer + ": ";
    return text + reason;
}
}  // namespace

// The base is initialised before the members, so Compose reads the strings before they are moved
// from.
ContentError::ContentError(std::string file, std::string pointer, std::string reason, int line, int column)
    : std::runtime_error(Compose(file, pointer, reason)),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      reason_(std::move(reason)),
      line_(line),
      column_(column) {}

}  // namespace nw::content

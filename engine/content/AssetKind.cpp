/*
 * Describes what a content path may name, and matches paths to file forms by their ending.
 * Template and Files start a kind, while OrFile and MayBeMissing extend a temporary and move it
 * on, so calls chain.
 */
#include "engine/content/AssetKind.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace nw::content {

AssetKind AssetKind::Template() {
    AssetKind kind("template");
    kind.template_ = true;
    return kind;
}

AssetKind AssetKind::Files(std::string noun, std::vector<FileForm> forms) {
    AssetKind kind(std::move(noun));
    kind.files_ = std::move(forms);
    return kind;
}

AssetKind AssetKind::OrFile(std::string extension, Recognise recognise) && {
    files_.push_back({std::move(extension), recognise});
    return std::move(*this);
}

AssetKind AssetKind::MayBeMissing() && {
    mayBeMissing_ = true;
    return std::move(*this);
}

// The first form in list order wins. Case is folded on both sides, so "HIT.WAV" matches ".wav".
const AssetKind::FileForm* AssetKind::FormOf(std::string_view path) const {
    for (const FileForm& form : files_) {
        if (path.size() < form.extension.size()) continue;
        const std::string_view tail = path.substr(path.size() - form.extension.size());
        if (std::equal(tail.begin(), tail.end(), form.extension.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return &form;
    }
    return nullptr;
}

// Newlines keep neighbouring parts apart. The recogniser goes in as its address, so keys compare
// only within one run of the program.
std::string AssetKind::Key() const {
    std::string key = noun_ + '\n' + (record_ ? record_->name() : "") + '\n' + (template_ ? "T" : "") +
                      (mayBeMissing_ ? "M" : "");
    for (const FileForm& form : files_)
        key += '\n' + form.extension + '@' + std::to_string(reinterpret_cast<std::uintptr_t>(form.recognise));
    return key;
}

}  // namespace nw::content

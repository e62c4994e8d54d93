#pragma once
// What a string field that holds a content path names. The field stays a plain string (its component
// opens the asset when it wakes); the content checker opens every such path and reports a missing
// file, or a file of another kind, against the file and JSON path that name it:
//
//   types.Component<LevelBuilder>("LevelBuilder")
//       .AssetField("plan", &LevelBuilder::plan, AssetKind::Data<FloorPlan>("floor plan"));
//
//   AssetKind::Data<Timeline>("timeline")                  a data file {"type": "Timeline", ...}
//   AssetKind::Template()                                  a template file
//   AssetKind::Data<SoundRecipe>("sound").OrFile(".wav", IsWav)   a recipe, or a WAV file
//   AssetKind::Files("image", {{".png", IsPng}}).MayBeMissing()    a picture that may not exist yet
#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace nw::content {

class AssetKind {
public:
    // Tells a file of one form by its first bytes (at most kHeadBytes of them).
    using Recognise = bool (*)(std::string_view head);
    static constexpr std::size_t kHeadBytes = 16;
    struct FileForm {
        std::string extension;  // lower case, with its dot: ".wav"
        Recognise recognise = nullptr;
    };

    // A data asset whose "type" is the record T was registered under.
    template <class T>
    static AssetKind Data(std::string noun) {
        AssetKind kind(std::move(noun));
        kind.record_ = &typeid(T);
        return kind;
    }
    static AssetKind Template();
    // A file of one of these forms, told by its extension.
    static AssetKind Files(std::string noun, std::vector<FileForm> forms);

    // The path may also name a file of this form.
    AssetKind OrFile(std::string extension, Recognise recognise) &&;
    // A path to no file is no error (what it names shows nothing).
    AssetKind MayBeMissing() &&;

    const std::string& noun() const { return noun_; }  // "floor plan", for messages
    const std::type_info* record() const { return record_; }
    bool isTemplate() const { return template_; }
    const std::vector<FileForm>& files() const { return files_; }
    bool mayBeMissing() const { return mayBeMissing_; }
    // The form whose extension `path` has (in any case), or null.
    const FileForm* FormOf(std::string_view path) const;
    // Equal for kinds that check the same.
    std::string Key() const;

private:
    explicit AssetKind(std::string noun) : noun_(std::move(noun)) {}

    std::string noun_;
    const std::type_info* record_ = nullptr;
    bool template_ = false;
    std::vector<FileForm> files_;
    bool mayBeMissing_ = false;
};

}  // namespace nw::content

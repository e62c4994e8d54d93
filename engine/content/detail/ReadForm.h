#pragma once
// The read form of content files: every name looked up, every value converted and every reference
// turned into an address inside the file, so building objects from it cannot fail on content.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneBuild.h"

namespace nw::detail {

// An object of the file: a root, then child indices; and which of its components (0 is the
// transform, -1 the object itself).
struct RefAddress {
    int root = -1;
    std::vector<int> children;
    int component = -1;
};

class ContentTemplate;

struct Value {
    const content::ValueType* type = nullptr;
    bool none = false;  // empty optional, reference, template or operation
    std::int64_t integer = 0;
    double number = 0;
    bool boolean = false;
    std::string text;
    Vector4 vector{0};
    Quaternion rotation{1, 0, 0, 0};
    Color color;
    std::vector<Value> items;  // list elements; the value of an optional; record field values
    std::vector<const content::FieldInfo*> fields;  // record fields, matching items
    RefAddress ref;                                 // references; an operation's target
    bool hasTarget = false;
    std::weak_ptr<const ContentTemplate> templ;  // weak: templates may name each other
    content::OperationRef operation;
};

struct FieldValue {
    const content::FieldInfo* field = nullptr;
    Value value;
};

struct ComponentForm {
    const content::ComponentInfo* type = nullptr;
    std::optional<bool> enabled;
    std::vector<FieldValue> fields;
};

// A field set on an object inside a template instance ("set": {"Lid/Crate.weight": 5}).
struct Override {
    std::vector<int> children;  // from the instance's root
    int component = 0;          // index among that object's components (0 is the transform)
    const content::ComponentInfo* type = nullptr;
    FieldValue value;
};

struct NodeForm {
    std::optional<std::string> name, tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vector3> position, scale;
    std::optional<Quaternion> rotation;
    std::shared_ptr<const ContentTemplate> instanceOf;  // a template instance
    std::vector<Override> overrides;
    std::vector<ComponentForm> components;  // an instance's are added after the template's
    std::vector<NodeForm> children;         // likewise
};

struct SceneForm {
    std::string name;
    std::vector<NodeForm> roots;
};

class ContentTemplate final : public ObjectTemplate {
public:
    ContentTemplate(std::string path, std::string displayName)
        : path_(std::move(path)), displayName_(std::move(displayName)) {}

    std::string_view templateName() const override { return path_; }
    GameObject& Build(Engine& engine, Transform* parent) const override;

    const std::string& path() const { return path_; }
    const std::string& displayName() const { return displayName_; }
    const NodeForm* root() const { return root_ ? &*root_ : nullptr; }
    const content::ContentError* error() const { return error_ ? &*error_ : nullptr; }
    // The objects one instance makes, its nested instances' included.
    std::size_t objectCount() const { return objectCount_; }
    void SetRoot(NodeForm root, std::size_t objectCount) {
        root_ = std::move(root);
        objectCount_ = objectCount;
    }
    void SetError(const content::ContentError& error) { error_ = error; }

private:
    std::string path_;
    std::string displayName_;
    std::optional<NodeForm> root_;
    std::size_t objectCount_ = 0;
    std::optional<content::ContentError> error_;  // a template that failed to read keeps its error
};

// Building (Builder.cpp).
void BuildScene(const SceneForm& scene, Engine& engine);
// The same in steps for an asynchronous load: the file is read in the first step, then each step makes
// a root and its subtree, and the last one writes the fields.
std::unique_ptr<SceneBuild> BuildSceneInSteps(std::function<SceneForm()> read);
// Writes a record read from a data asset (no references inside) into `object`.
void ApplyRecord(const std::vector<FieldValue>& fields, void* object);

}  // namespace nw::detail

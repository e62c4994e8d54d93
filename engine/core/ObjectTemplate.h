#pragma once
// Something that can build a fresh tree of game objects: a template file, or code in tests.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace nw {

class Engine;
class GameObject;
class Transform;

class ObjectTemplate {
public:
    virtual ~ObjectTemplate() = default;
    virtual std::string_view templateName() const = 0;
    // Builds the objects under `parent` (or as a root) and returns the root. Called inside a creation
    // batch: components wake after the whole tree exists. May throw a ContentError-like exception.
    virtual GameObject& Build(Engine& engine, Transform* parent) const = 0;
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

// A template made from a function, for code-built objects.
class FunctionTemplate final : public ObjectTemplate {
public:
    using Builder = std::function<GameObject&(Engine&, Transform*)>;
    FunctionTemplate(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}
    std::string_view templateName() const override { return name_; }
    GameObject& Build(Engine& engine, Transform* parent) const override { return builder_(engine, parent); }

private:
    std::string name_;
    Builder builder_;
};

}  // namespace nw

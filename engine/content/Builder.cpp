// Builds objects from read content files. Everything was checked while reading, so a failure here
// is a fault of this code, reported as a ContentError all the same.
#include "engine/content/detail/ReadForm.h"

namespace nw::detail {

using content::ContentError;
using content::OperationRef;
using content::ValueKind;
using content::ValueType;

namespace {

// Work that BuildNode puts off until Finish. The entries point into the forms they came from, so
// those must stay in place until Finish has run.
struct BuildContext {
    struct PendingComponent {
        Component* component;
        const ComponentForm* form;
    };
    struct PendingOverride {
        GameObject* instanceRoot;
        const Override* override;
    };
    struct PendingActive {
        GameObject* object;
        bool active;
    };
    std::vector<GameObject*> roots;
    GameObject* first = nullptr;  // the first object made here, removed again if building fails
    std::vector<PendingComponent> components;
    std::vector<PendingOverride> overrides;
    std::vector<PendingActive> activeFlags;
};

[[noreturn]] void Fault(const std::string& what) {
    throw ContentError("", "", "content builder fault: " + what);
}

// Follows child indexes downwards: {1, 0} is the first child of the second child, and an empty
// path is the start itself. Null means that a step had no such child.
GameObject* Walk(GameObject& from, const std::vector<int>& children) {
    Transform* t = &from.transform();
    for (int index : children) {
        t = t->GetChild(index);
        if (!t) return nullptr;
    }
    return &t->gameObject();
}

// The address's root is an index into ctx.roots, so that list must be filled, in file order,
// before any reference is applied.
GameObject& Resolve(const RefAddress& address, const BuildContext& ctx) {
    if (address.root < 0 || static_cast<std::size_t>(address.root) >= ctx.roots.size())
        Fault("a reference outside the file");
    GameObject* go = Walk(*ctx.roots[static_cast<std::size_t>(address.root)], address.children);
    if (!go) Fault("a reference to a missing child");
    return *go;
}

// The index counts in the object's own component list, so it depends on the order in which
// BuildNode adds components.
Component& ComponentAt(GameObject& go, int index) {
    const auto& components = go.components();
    if (index < 0 || static_cast<std::size_t>(index) >= components.size())
        Fault("a reference to a missing component of " + go.name());
    return *components[static_cast<std::size_t>(index)];
}

// Writes one read value into the storage at dst, calling itself for lists, optionals and records.
// The casts are unchecked: dst must point at exactly the type that v.type describes.
void Apply(const Value& v, void* dst, const BuildContext& ctx) {
    const ValueType& t = *v.type;
    switch (t.kind) {
        case ValueKind::Int:
            t.setInt(dst, v.integer);
            break;
        case ValueKind::Float:
            *static_cast<float*>(dst) = static_cast<float>(v.number);
            break;
        case ValueKind::Double:
            *static_cast<double*>(dst) = v.number;
            break;
        case ValueKind::Bool:
            *static_cast<bool*>(dst) = v.boolean;
            break;
        case ValueKind::String:
            *static_cast<std::string*>(dst) = v.text;
            break;
        case ValueKind::Enum:
            t.setEnum(dst, static_cast<std::int32_t>(v.integer));
            break;
        case ValueKind::Vector2:
            *static_cast<Vector2*>(dst) = Vector2(v.vector.x, v.vector.y);
            break;
        case ValueKind::Vector3:
            *static_cast<Vector3*>(dst) = Vector3(v.vector);
            break;
        case ValueKind::Vector4:
            *static_cast<Vector4*>(dst) = v.vector;
            break;
        case ValueKind::Quaternion:
            *static_cast<Quaternion*>(dst) = v.rotation;
            break;
        case ValueKind::Color:
            *static_cast<Color*>(dst) = v.color;
            break;
        case ValueKind::List:
            // The list gets its final size first, so that each element has an address to write to.
            t.resize(dst, v.items.size());
            for (std::size_t i = 0; i < v.items.size(); ++i) Apply(v.items[i], t.at(dst, i), ctx);
            break;
        case ValueKind::Optional:
            if (v.none || v.items.empty()) {
                t.reset(dst);
            } else {
                Apply(v.items.front(), t.emplace(dst), ctx);
            }
            break;
        case ValueKind::Record:
            // Fields and items run in parallel: item i belongs to field i. The field's write
            // supplies the address and Apply fills it.
            for (std::size_t i = 0; i < v.fields.size(); ++i)
                v.fields[i]->write(dst, [&](void* p) { Apply(v.items[i], p, ctx); });
            break;
        case ValueKind::ObjectRef:
            *static_cast<Ref<GameObject>*>(dst) =
                v.none ? Ref<GameObject>() : Ref<GameObject>(Resolve(v.ref, ctx));
            break;
        case ValueKind::ComponentRef:
            if (v.none) {
                t.clear(dst);
            } else {
                GameObject& go = Resolve(v.ref, ctx);
                if (!t.assign(dst, ComponentAt(go, v.ref.component)))
                    Fault("a reference of the wrong type to " + go.name());
            }
            break;
        case ValueKind::Template: {
            TemplateRef target = v.none ? nullptr : v.templ.lock();
            *static_cast<TemplateRef*>(dst) = std::move(target);
            break;
        }
        case ValueKind::Operation: {
            OperationRef op = v.operation;
            // The target is looked up on each build, because every instance of a template has its
            // own objects.
            if (v.hasTarget) op.SetTarget(Ref<GameObject>(Resolve(v.ref, ctx)));
            *static_cast<OperationRef*>(dst) = op;
            break;
        }
    }
}

void Write(const FieldValue& f, void* object, const BuildContext& ctx) {
    f.field->write(object, [&](void* dst) { Apply(f.value, dst, ctx); });
}

GameObject& BuildTemplateTree(const ContentTemplate& t, Engine& engine, Transform* parent);

// Makes the object, its components and its children, but only queues field values, overrides and
// active flags. A nested template comes back from BuildTemplateTree with its own fields already
// written, so what this node sets goes on top.
GameObject& BuildNode(const NodeForm& n, Engine& engine, Transform* parent, BuildContext& ctx) {
    GameObject* go = n.instanceOf ? &BuildTemplateTree(*n.instanceOf, engine, parent)
                                  : &engine.CreateGameObject(n.name.value_or("GameObject"), parent);
    // Set before the children are made, so this is the root of the first tree. A nested template
    // that throws never gets here; its own BuildTemplateTree call has dealt with its objects.
    if (!ctx.first) ctx.first = go;
    // Whatever the node leaves out keeps the value the instance brought from its template.
    if (n.instanceOf && n.name) go->SetName(*n.name);
    if (n.tag) go->SetTag(*n.tag);
    if (n.layer) go->SetLayer(*n.layer);
    Transform& t = go->transform();
    if (n.position) t.SetLocalPosition(*n.position);
    if (n.rotation) t.SetLocalRotation(*n.rotation);
    if (n.scale) t.SetLocalScale(*n.scale);
    for (const ComponentForm& c : n.components) {
        if (c.type->abstract()) Fault(c.type->name() + " is abstract");
        Component& added = go->AddComponent(c.type->hooks().create(), c.type->engineType());
        // Inside the creation batch this only records the flag: the component wakes disabled.
        if (c.enabled && !*c.enabled) added.SetEnabled(false);
        ctx.components.push_back({&added, &c});
    }
    for (const NodeForm& child : n.children) BuildNode(child, engine, &t, ctx);
    // Queued after the children, so when Finish writes to the same field twice, the outer node's
    // override wins over an inner one's.
    for (const Override& o : n.overrides) ctx.overrides.push_back({go, &o});
    if (n.active) ctx.activeFlags.push_back({go, *n.active});
    return *go;
}

// Fields go in once the whole tree exists, so references may point anywhere in the file; activity
// flags come last so no field is written to a half-disabled tree.
void Finish(const BuildContext& ctx) {
    for (const auto& p : ctx.components) {
        void* self = p.form->type->hooks().self(*p.component);
        for (const FieldValue& f : p.form->fields) Write(f, self, ctx);
    }
    // Overrides follow the component fields. Their path starts at the instance's root, but
    // references in their values resolve in this context, so an override can point a template's
    // field at an object of the file that uses it.
    for (const auto& p : ctx.overrides) {
        GameObject* go = Walk(*p.instanceRoot, p.override->children);
        if (!go) Fault("an override of a missing child");
        void* self = p.override->type->hooks().self(ComponentAt(*go, p.override->component));
        Write(p.override->value, self, ctx);
    }
    for (const auto& a : ctx.activeFlags) a.object->SetActive(a.active);
}

// Each template gets its own context, so its references count from its own root and can't reach
// the file around it. A template that failed to read throws its stored error on every use.
GameObject& BuildTemplateTree(const ContentTemplate& t, Engine& engine, Transform* parent) {
    if (t.error()) throw *t.error();
    if (!t.root())
        throw ContentError(t.displayName(), "", "the template is used while it is still being read");
    BuildContext ctx;
    try {
        GameObject& root = BuildNode(*t.root(), engine, parent, ctx);
        // Only one root, so index 0 is the only valid one in a template's references.
        ctx.roots = {&root};
        Finish(ctx);
        return root;
    } catch (...) {
        // Nothing half-built may wake: switch it off and let the end of the frame remove it.
        if (ctx.first) {
            ctx.first->SetActive(false);
            engine.Destroy(ctx.first);
        }
        // Rethrown so that a template around this one removes its own tree in turn.
        throw;
    }
}

}  // namespace

// The batch opens here and spans the whole build, nested templates and the clean-up after a
// failure included, so components don't wake before their fields are in.
GameObject& ContentTemplate::Build(Engine& engine, Transform* parent) const {
    Engine::CreationScope batch(engine);
    return BuildTemplateTree(*this, engine, parent);
}

void BuildScene(const SceneForm& scene, Engine& engine) {
    Engine::CreationScope batch(engine);
    BuildContext ctx;
    // Roots are added in file order, which is what a reference's root index counts. Finish waits
    // for the last one, so earlier roots may refer to later ones.
    for (const NodeForm& root : scene.roots) ctx.roots.push_back(&BuildNode(root, engine, nullptr, ctx));
    Finish(ctx);
}

namespace {

// Spreads a scene over several calls: one step reads it, one makes each root and a last one writes
// the fields. Three roots take five steps, with progress at 0, 0.25, 0.5, 0.75 and 1.
class SteppedSceneBuild final : public SceneBuild {
public:
    explicit SteppedSceneBuild(std::function<SceneForm()> read) : read_(std::move(read)) {}

    // Returns true once the scene is complete. The caller must stop there, as another call would
    // write the fields again.
    bool Step(Engine& engine) override {
        if (!scene_) {
            scene_ = read_();
            // A scene without roots has nothing to spread out and finishes in the reading step.
            return Total() == 0 && Finish(engine);
        }
        if (next_ < scene_->roots.size()) {
            Engine::CreationScope batch(engine);
            GameObject& root = BuildNode(scene_->roots[next_++], engine, nullptr, ctx_);
            ctx_.roots.push_back(&root);
            ids_.push_back(root.Id());
            // ctx_.components grows over all steps, so this takes only what the newest root added:
            // after roots with 3 and 2 components, the second pass covers entries 3 and 4.
            for (std::size_t i = componentsSeen_; i < ctx_.components.size(); ++i)
                ids_.push_back(ctx_.components[i].component->Id());
            componentsSeen_ = ctx_.components.size();
            return false;
        }
        return Finish(engine);
    }

    float progress() const override {
        // Total() reads scene_, so it can't be asked before the first step.
        if (!scene_) return 0;
        // The fields are the last step.
        return static_cast<float>(next_) / static_cast<float>(Total() + 1);
    }

private:
    std::size_t Total() const { return scene_->roots.size(); }

    bool Finish(Engine& engine) {
        // Frames passed between the steps, and survivors may have destroyed something of the scene
        // meanwhile: the fields are written only when every object they name is still there.
        for (const ObjectId& id : ids_)
            if (!engine.registry.IsAlive(id)) Fault("part of the scene was destroyed while it loaded");
        Engine::CreationScope batch(engine);
        // Qualified because the member of the same name hides the free function.
        detail::Finish(ctx_);
        // Makes progress come out at exactly 1.
        next_ = Total() + 1;
        return true;
    }

    std::function<SceneForm()> read_;
    std::optional<SceneForm> scene_;
    std::size_t next_ = 0;
    // Holds raw pointers from one step to the next; ids_ is what shows, before they are used,
    // whether their objects still exist.
    BuildContext ctx_;
    std::vector<ObjectId> ids_;  // the roots and the components the fields go into
    std::size_t componentsSeen_ = 0;
};

}  // namespace

// Nothing is read here. The reader runs in the first Step, so its errors come out of that call.
std::unique_ptr<SceneBuild> BuildSceneInSteps(std::function<SceneForm()> read) {
    return std::make_unique<SteppedSceneBuild>(std::move(read));
}

// Fills a plain record outside any scene. The context has no roots, so an empty reference is
// written as usual, while one that names an object ends in a Fault.
void ApplyRecord(const std::vector<FieldValue>& fields, void* object) {
    const BuildContext none;
    for (const FieldValue& f : fields) Write(f, object, none);
}

}  // namespace nw::detail

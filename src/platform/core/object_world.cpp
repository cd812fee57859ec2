#include "platform/core/object_world.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace sc {
namespace {

// Live objects by instance number. Tweens, timers and handles ask it every frame whether
// their object still lives, so it is an open-addressing table (linear probing, Fibonacci
// hashing, backward-shift deletion) rather than a node-based map.
class IdTable {
public:
    // The probe ends at the id or at the first free slot. Insert keeps the table at most half
    // full, so a free slot exists; the count check covers the time before the first Grow, when
    // there are no slots to read.
    Object* Find(int id) const {
        if (_count == 0) return nullptr;
        for (std::size_t i = Slot(id);; i = (i + 1) & _mask) {
            const Entry& e = _slots[i];
            if (e.id == id) return e.obj;
            if (e.id == 0) return nullptr;
        }
    }
    void Insert(int id, Object* obj) {
        // Growing comes before placing, so the load stays at one half or less: with 64 slots the
        // 33rd insert gives 66 > 64 and doubles the table.
        if ((_count + 1) * 2 > _slots.size()) Grow();
        std::size_t i = Slot(id);
        while (_slots[i].id != 0 && _slots[i].id != id) i = (i + 1) & _mask;
        // An id that is already present has its pointer replaced and is not counted twice.
        if (_slots[i].id == 0) ++_count;
        _slots[i] = Entry{id, obj};
    }
    void Erase(int id) {
        if (_count == 0) return;
        std::size_t i = Slot(id);
        while (_slots[i].id != id) {
            if (_slots[i].id == 0) return;
            i = (i + 1) & _mask;
        }
        // Pull later entries of the probe chain back over the hole.
        for (std::size_t j = (i + 1) & _mask; _slots[j].id != 0; j = (j + 1) & _mask) {
            const std::size_t home = Slot(_slots[j].id);
            // An entry stays if its home lies cyclically after the hole i and no later than its
            // own slot j, since its probe never crosses the hole. With i = 5 and j = 7, home 6
            // stays but home 4 moves to 5. The second form handles wrap-around: with i = 62 and j
            // = 1, home 63 stays.
            const bool staysPut = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (staysPut) continue;
            _slots[i] = _slots[j];
            i = j;
        }
        _slots[i] = Entry{};
        --_count;
    }
    std::size_t size() const { return _count; }

private:
    struct Entry {
        int id = 0;  // instance numbers start at 1; 0 marks a free slot
        Object* obj = nullptr;
    };
    // Takes the top bits of the 32-bit product as the slot. With 64 slots Grow leaves _shift at
    // 26, so 6 bits remain and the result is 0 to 63.
    std::size_t Slot(int id) const {
        return static_cast<std::size_t>((static_cast<std::uint32_t>(id) * 2654435769u) >> _shift);
    }
    void Grow() {
        std::vector<Entry> old = std::move(_slots);
        // Capacity starts at 64 and doubles, so it stays a power of two, which both _mask and
        // _shift rely on. Entries are inserted afresh because their slots depend on the capacity;
        // Insert counts them again, hence the reset of _count.
        const std::size_t capacity = std::max<std::size_t>(64, old.size() * 2);
        _slots.assign(capacity, Entry{});
        _mask = capacity - 1;
        _shift = 32;
        for (std::size_t c = capacity; c > 1; c >>= 1) --_shift;
        _count = 0;
        for (const Entry& e : old)
            if (e.id != 0) Insert(e.id, e.obj);
    }
    std::vector<Entry> _slots;
    std::size_t _mask = 0;
    unsigned _shift = 32;
    std::size_t _count = 0;
};

struct WorldState {
    int nextId = 1;
    IdTable live;
    std::vector<GameObject*> roots;
    // Every behaviour in creation order; null slots compacted after frames.
    std::vector<Behaviour*> behaviours;
    // Per step (1 Update, 2 LateUpdate, 3 FixedUpdate): the behaviours that get it now
    // (enabled, active, started) and were not found to leave it empty, sorted by creation
    // order. Most behaviours are idle most of the time (pooled, hidden, not yet started), so
    // a step walks only these. A slot emptied during a walk keeps its order number until the
    // lists are compacted.
    struct StepEntry {
        Behaviour* b;
        std::uint64_t order;
    };
    std::array<std::vector<StepEntry>, 4> steps;
    // The positions of the walks now running over each step's list (a walk inside a walk is
    // allowed), moved on when an entry is put in before them.
    std::array<std::vector<size_t*>, 4> walks;
    std::uint64_t nextOrder = 1;
    bool behavioursHaveHoles = false;
    // A counter and not a flag, so that a walk started inside another does not let compaction run
    // under the outer one.
    int iterating = 0;                   // >0 while the update list is walked
    std::vector<Handle<Behaviour>> pendingStart;
    std::vector<Handle<Object>> pendingDestroy;
    int buildDepth = 0;
    std::vector<Handle<GameObject>> pendingRefresh;
    std::vector<std::function<void(Behaviour*)>> stoppedListeners;
};

WorldState& W() {
    // Never destroyed: the game ends with its last scene alive, and that scene's objects stay
    // reachable (and their table intact) through the exit instead of being cut loose by it.
    static WorldState& w = *new WorldState;
    return w;
}

void NotifyStopped(Behaviour* b) {
    auto& listeners = W().stoppedListeners;
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i](b);
}

}  // namespace

void ObjectWorld::CompactBehaviours() {
    auto& w = W();
    if (!w.behavioursHaveHoles || w.iterating > 0) return;
    auto& list = w.behaviours;
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[out] = list[i];
        list[out]->_listIndex = static_cast<int>(out);
        ++out;
    }
    list.resize(out);
    for (size_t l = 1; l < w.steps.size(); ++l)
        std::erase_if(w.steps[l], [](const WorldState::StepEntry& e) { return e.b == nullptr; });
    w.behavioursHaveHoles = false;
}

namespace {
// Pre-order list of the tree under (and including) root.
void CollectTree(GameObject* root, std::vector<GameObject*>& out) {
    // Parents come before their children; DestroyNow walks this list backwards to delete children
    // first.
    out.push_back(root);
    for (Transform* child : root->transform()->children()) CollectTree(child->gameObject(), out);
}

}  // namespace

int ObjectWorld::NextInstanceId() { return W().nextId++; }
void ObjectWorld::Register(Object* obj) { W().live.Insert(obj->GetInstanceID(), obj); }
void ObjectWorld::Unregister(Object* obj) { W().live.Erase(obj->GetInstanceID()); }
Object* ObjectWorld::Find(int instanceId) { return instanceId > 0 ? W().live.Find(instanceId) : nullptr; }

void ObjectWorld::AddRoot(GameObject* go) {
    auto& roots = W().roots;
    if (std::find(roots.begin(), roots.end(), go) == roots.end()) roots.push_back(go);
}
void ObjectWorld::RemoveRoot(GameObject* go) {
    auto& roots = W().roots;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
}
const std::vector<GameObject*>& ObjectWorld::Roots() { return W().roots; }

namespace {
// The bit of a step in a behaviour's empty and left steps (checked against Behaviour's in RunStep).
constexpr std::uint8_t StepBit(size_t step) { return static_cast<std::uint8_t>(1u << (step - 1)); }

// Order numbers are unique, so a step's list holds at most one slot per behaviour.
void LeaveStep(size_t step, Behaviour* b, std::uint64_t order) {
    auto& w = W();
    auto& list = w.steps[step];
    auto it = std::lower_bound(list.begin(), list.end(), order,
                               [](const WorldState::StepEntry& e, std::uint64_t o) { return e.order < o; });
    if (it == list.end() || it->order != order || it->b != b) return;
    it->b = nullptr;
    w.behavioursHaveHoles = true;
}

void JoinStep(size_t step, Behaviour* b, std::uint64_t order) {
    auto& w = W();
    auto& list = w.steps[step];
    auto it = std::lower_bound(list.begin(), list.end(), order,
                               [](const WorldState::StepEntry& e, std::uint64_t o) { return e.order < o; });
    if (it != list.end() && it->order == order) {
        // Its own slot, still there or emptied since the last compaction: a walk meets it
        // where it met it before.
        it->b = b;
        return;
    }
    const size_t at = static_cast<size_t>(it - list.begin());
    list.insert(it, {b, order});
    // A walk already past this place does not reach it; one before it does, as in creation order.
    for (size_t* position : w.walks[step])
        if (at <= *position) ++*position;
}
}  // namespace

void ObjectWorld::AddBehaviour(Behaviour* b) {
    auto& w = W();
    b->_listIndex = static_cast<int>(w.behaviours.size());
    b->_order = w.nextOrder++;
    w.behaviours.push_back(b);
}

void ObjectWorld::RemoveBehaviour(Behaviour* b) {
    auto& w = W();
    const int at = b->_listIndex;
    if (at >= 0 && at < static_cast<int>(w.behaviours.size()) && w.behaviours[at] == b) {
        w.behaviours[at] = nullptr;
        w.behavioursHaveHoles = true;
    }
    b->_listIndex = -1;
    for (size_t l = 1; l < w.steps.size(); ++l) LeaveStep(l, b, b->_order);
}

void ObjectWorld::NoteLive(Behaviour* b) {
    auto& w = W();
    if (b->_listIndex < 0) return;  // gone from the world
    const bool live = b->_notified && b->_started;
    for (size_t l = 1; l < w.steps.size(); ++l) {
        if (b->_leftSteps & StepBit(l)) continue;
        if (live)
            JoinStep(l, b, b->_order);
        else
            LeaveStep(l, b, b->_order);
    }
}

void ObjectWorld::RefreshBehaviour(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (!go) return;
    if (W().buildDepth > 0) {
        W().pendingRefresh.push_back(go);
        return;
    }
    bool active = go->activeInHierarchy() && !go->_destroying;
    if (active && !b->_awoken) {
        b->_awoken = true;
        b->Awake();
        if (!Object::IsAlive(b->GetInstanceID())) return;
        active = go->activeInHierarchy() && !go->_destroying;
    }
    bool live = active && b->_enabled;
    if (live && !b->_notified) {
        b->_notified = true;
        NoteLive(b);
        if (!b->_started && !b->_startQueued) {
            b->_startQueued = true;
            W().pendingStart.push_back(b);
        }
        b->OnEnable();
    } else if (!live && b->_notified) {
        b->_notified = false;
        NoteLive(b);
        NotifyStopped(b);
        b->OnDisable();
    }
}

void ObjectWorld::RefreshTree(GameObject* root) {
    auto& w = W();
    if (w.buildDepth > 0) {
        w.pendingRefresh.push_back(root);
        return;
    }
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // The tree is captured before any callback runs. Handles let objects destroyed by an earlier
    // callback be skipped.
    std::vector<Handle<GameObject>> handles(tree.begin(), tree.end());
    for (auto& h : handles) {
        GameObject* go = h.Get();
        if (!go) continue;
        // Callbacks may add components: walk by index and re-read the size.
        for (size_t i = 0; i < go->_components.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(go->_components[i].get())) {
                Handle<GameObject> keep(go);
                RefreshBehaviour(b);
                // The callback may have destroyed go together with its component list, so the loop
                // must not read that list again.
                if (!keep.Get()) break;
            }
        }
    }
}

void ObjectWorld::BeginBuild() { ++W().buildDepth; }

void ObjectWorld::EndBuild() {
    auto& w = W();
    if (w.buildDepth == 0) return;
    // Only closing the outermost scope releases the queue: going from depth 2 to 1 does nothing
    // more.
    if (--w.buildDepth > 0) return;
    // Moved out first, because a callback may open a new scope and queue more while this batch is
    // walked. An object queued twice is harmless: the second refresh finds its flags already up to
    // date.
    auto pending = std::move(w.pendingRefresh);
    w.pendingRefresh.clear();
    for (auto& h : pending)
        if (GameObject* go = h.Get()) RefreshTree(go);
}

bool ObjectWorld::IsBuilding() { return W().buildDepth > 0; }

void ObjectWorld::RequestDestroy(Object* obj) {
    if (!obj || obj->_destroyRequested) return;
    if (auto* t = dynamic_cast<Transform*>(obj)) {
        Log::Error("Destroying the transform of \"" + t->name() + "\" is not allowed; destroy its object instead");
        return;
    }
    // Marks the object so that repeated requests add one queue entry.
    obj->_destroyRequested = true;
    W().pendingDestroy.push_back(obj);
}

void ObjectWorld::DestroyNow(Object* obj) {
    if (!obj) return;
    if (auto* t = dynamic_cast<Transform*>(obj)) {
        Log::Error("Destroying the transform of \"" + t->name() + "\" is not allowed; destroy its object instead");
        return;
    }
    auto& w = W();
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->_destroying) return;
        std::vector<GameObject*> tree;
        CollectTree(go, tree);
        for (GameObject* g : tree) {
            g->_destroying = true;
            g->_destroyRequested = true;
        }
        // OnDisable of all, then OnDestroy of all; callbacks may touch other objects freely.
        std::vector<Handle<Behaviour>> behaviours;
        for (GameObject* g : tree)
            for (auto& c : g->_components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
        for (auto& h : behaviours) {
            Behaviour* b = h.Get();
            if (b && b->_notified) {
                b->_notified = false;
                NoteLive(b);
                NotifyStopped(b);
                b->OnDisable();
            }
        }
        for (auto& h : behaviours) {
            Behaviour* b = h.Get();
            if (!b) continue;
            NotifyStopped(b);
            if (b->_awoken) {
                b->_awoken = false;
                b->OnDestroy();
            }
        }
        // Children added by those callbacks go too.
        tree.clear();
        CollectTree(go, tree);
        go->transform()->DetachFromParentList();
        RemoveRoot(go);
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
            GameObject* g = *it;
            g->_transform->_children.clear();
            g->_transform->_parent = nullptr;
            delete g;
        }
        CompactBehaviours();
        return;
    }
    auto* c = dynamic_cast<Component*>(obj);
    if (!c) return;
    GameObject* owner = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        Handle<Behaviour> h(b);
        if (b->_notified) {
            b->_notified = false;
            NoteLive(b);
            NotifyStopped(b);
            b->OnDisable();
        }
        NotifyStopped(b);
        if (h.Get() && b->_awoken) {
            b->_awoken = false;
            b->OnDestroy();
        }
        if (!h.Get()) return;
    }
    if (owner) {
        auto& comps = owner->_components;
        for (auto it = comps.begin(); it != comps.end(); ++it) {
            if (it->get() == c) {
                std::unique_ptr<Component> doomed = std::move(*it);
                comps.erase(it);
                doomed.reset();
                break;
            }
        }
    }
    (void)w;
    CompactBehaviours();
}

void ObjectWorld::FlushDestroyed() {
    auto& w = W();
    // Destruction callbacks may ask for more destruction: drain until quiet.
    while (!w.pendingDestroy.empty()) {
        // Requests made during this batch land in a fresh queue for the next round. An object that
        // already died with its parent gives a null handle and is skipped.
        auto batch = std::move(w.pendingDestroy);
        w.pendingDestroy.clear();
        for (auto& h : batch)
            if (Object* o = h.Get()) DestroyNow(o);
    }
    CompactBehaviours();
}

void ObjectWorld::DestroySceneObjects(Scene* scene) {
    // DestroyNow edits the root list, so the matching roots are collected before the first one is
    // destroyed.
    std::vector<Handle<GameObject>> doomed;
    for (GameObject* go : W().roots)
        if (go->_scene == scene) doomed.push_back(go);
    for (auto& h : doomed)
        if (GameObject* go = h.Get()) DestroyNow(go);
}

void ObjectWorld::DestroyEverything() {
    auto& w = W();
    // Callbacks may create new roots, so the list is read again until it is empty.
    while (!w.roots.empty()) {
        std::vector<Handle<GameObject>> doomed(w.roots.begin(), w.roots.end());
        for (auto& h : doomed)
            if (GameObject* go = h.Get()) DestroyNow(go);
    }
    // Whatever is still queued refers to objects that are gone, and a build scope left open is
    // dropped too.
    w.pendingDestroy.clear();
    w.pendingStart.clear();
    w.pendingRefresh.clear();
    w.buildDepth = 0;
    CompactBehaviours();
}

void ObjectWorld::RunStarts() {
    auto& w = W();
    // Start of objects made inside another Start runs in the same pass.
    while (!w.pendingStart.empty()) {
        auto batch = std::move(w.pendingStart);
        w.pendingStart.clear();
        for (auto& h : batch) {
            Behaviour* b = h.Get();
            if (!b) continue;
            b->_startQueued = false;
            if (b->_started || !b->_notified) continue;  // re-queued by the next OnEnable
            b->_started = true;
            NoteLive(b);
            b->Start();
        }
    }
}

namespace {
template <class F>
void ForEachLive(F&& call) {
    auto& w = W();
    auto& list = w.behaviours;
    ++w.iterating;
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (b) call(b);
    }
    --w.iterating;
    ObjectWorld::CompactBehaviours();
}

}  // namespace

// Calls one step on the behaviours that may override it; one found not to leaves that step's
// list for good (its kind's step is the empty one of Behaviour), in the order the others keep.
void ObjectWorld::RunStep(int listNumber) {
    auto& w = W();
    const size_t step = static_cast<size_t>(listNumber);
    auto& list = w.steps[step];
    static_assert(StepBit(1) == Behaviour::kEmptyUpdate && StepBit(2) == Behaviour::kEmptyLateUpdate &&
                  StepBit(3) == Behaviour::kEmptyFixedUpdate);
    const std::uint8_t emptyBit = StepBit(step);
    // Behaviours made during the walk wait for the next one.
    const std::uint64_t madeBefore = w.nextOrder;
    ++w.iterating;
    size_t i = 0;
    w.walks[step].push_back(&i);
    for (; i < list.size() && list[i].order < madeBefore; ++i) {
        Behaviour* b = list[i].b;
        if (!b) continue;
        if (listNumber == 1) b->Update();
        else if (listNumber == 2) b->LateUpdate();
        else b->FixedUpdate();
        // Still in its slot, so still alive: a destroyed behaviour leaves every list.
        if (list[i].b == b && (b->_emptySteps & emptyBit)) {
            list[i].b = nullptr;
            b->_leftSteps |= emptyBit;
            w.behavioursHaveHoles = true;
        }
    }
    std::erase(w.walks[step], &i);
    --w.iterating;
    CompactBehaviours();
}

void ObjectWorld::RunUpdate() { RunStep(1); }
void ObjectWorld::RunLateUpdate() { RunStep(2); }
void ObjectWorld::RunFixedUpdate() { RunStep(3); }
void ObjectWorld::SendPause(bool paused) {
    ForEachLive([paused](Behaviour* b) {
        if (b->_notified) b->OnApplicationPause(paused);
    });
}
void ObjectWorld::SendQuit() {
    ForEachLive([](Behaviour* b) {
        if (b->_notified) b->OnApplicationQuit();
    });
}

void ObjectWorld::AddBehaviourStoppedListener(std::function<void(Behaviour*)> listener) {
    W().stoppedListeners.push_back(std::move(listener));
}

}  // namespace sc

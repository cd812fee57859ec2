/*
 * Shows and hides a closed line by tweening its object's scale, and computes the point loops such
 * a line draws. Show and Hide flip isShown at once and kill whatever tween runs under the shared
 * instance id, so the latest call wins. Renderers are switched on before the growth starts and off
 * when the shrinking has finished. BoundaryLoop and SmoothLoop touch no object; they return closed
 * loops that SetPoints can take.
 */
#include "playfield/outline_controller.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "persistence/accessibility_settings.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace sc {

void OutlineController::Awake() {
    if (!line) line = GetComponent<LineRenderer>();
}

void OutlineController::OnDestroy() { KillTweens(); }

void OutlineController::KillTweens() { Tweens::Kill(GetInstanceID()); }

void OutlineController::Show(bool fromZero) {
    if (isShown) return;
    isShown = true;
    KillTweens();
    const float m = fromZero ? 0.4f : showScaleMult;
    const float d = defaultScale;
    // The start scale is set outright, wherever an interrupted Hide left it. Only x carries the
    // mirroring sign: with defaultScale -2 and a factor of 0.8 it grows from (-1.6, 1.6) to (-2,
    // 2).
    transform()->SetLocalScale({m * d, m * std::fabs(d), 1});
    if (line) line->SetEnabled(true);
    if (rim) rim->SetEnabled(true);
    // The setting is read here, so a change made while the outline is up shows at the next Show.
    if (marker) marker->SetEnabled(AccessibilitySettings::colourMarks);
    Tweens::Scale(transform(), Vector3{d, std::fabs(d), 1}, fromZero ? 0.5f : 0.2f)
        .SetEase(Ease::OutSine)
        .SetId(GetInstanceID());
}

void OutlineController::Hide(std::function<void()> callback) {
    // An outline already hidden or on its way out ignores the call, and the new callback is not
    // run.
    if (!isShown) return;
    isShown = false;
    KillTweens();
    Handle<OutlineController> self(this);
    Tweens::Scale(transform(), Vector3{0, 0, 1}, 0.15f)
        .SetEase(Ease::InSine)
        .SetId(GetInstanceID())
        .OnComplete([self, cb = std::move(callback)] {
            // The controller is looked up again on completion; the callback runs whether or not it
            // still exists.
            if (OutlineController* me = self.Get()) {
                if (me->line) me->line->SetEnabled(false);
                if (me->rim) me->rim->SetEnabled(false);
                if (me->marker) me->marker->SetEnabled(false);
            }
            if (cb) cb();
        });
}

void OutlineController::SetFlippedX(bool flipped) {
    // Taking the absolute value first makes repeated calls harmless. The visible scale follows at
    // the next Show.
    defaultScale = flipped ? -std::fabs(defaultScale) : std::fabs(defaultScale);
}

void OutlineController::SetOrderInLayer(int order) {
    if (group)
        group->sortingOrder = order;
    else if (line)
        line->sortingOrder = order;
}

OutlineController* OutlineController::Create(const std::string& name, Transform* parent, float width,
                                             float rimWidth) {
    GameObject* go = GameObject::Create(name, parent);
    auto* group = go->AddComponent<SortingGroup>();
    GameObject* rimGo = GameObject::Create("Rim", go->transform());
    auto* rim = rimGo->AddComponent<LineRenderer>();
    rim->startWidth = rim->endWidth = rimWidth;
    rim->startColor = rim->endColor = Color::FromRGBA32(0x3B2A20FF);
    rim->sortingOrder = 0;
    rim->SetEnabled(false);
    auto* line = go->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = width;
    line->startColor = line->endColor = Color::FromRGBA32(0xFFF6D8FF);
    line->sortingOrder = 1;
    line->SetEnabled(false);
    auto* outline = go->AddComponent<OutlineController>();
    outline->line = line;
    outline->rim = rim;
    outline->group = group;
    // Zero size matches the disabled renderers and isShown being false; Show overwrites it.
    go->transform()->SetLocalScale({0, 0, 1});
    return outline;
}

// The mark is a child, so it pops and shrinks with the outline. It starts disabled and waits for
// the next Show, even if the outline is up already.
void OutlineController::AddColourMark(Vector3 at, float scale) {
    GameObject* mark = GameObject::Create("ColourMark", transform());
    mark->transform()->SetLocalPosition(at);
    mark->transform()->SetLocalScale({scale, scale, 1});
    auto* arrow = mark->AddComponent<SpriteRenderer>();
    arrow->sprite = Sprite::FromArt("ui/icon_arrow_right");
    arrow->sortingOrder = 2;
    arrow->SetEnabled(false);
    marker = arrow;
}

void OutlineController::SetPoints(std::vector<Vector3> loop) {
    // The renderer's loop flag draws the closing edge, so a repeated last point would add an edge
    // of no length.
    if (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
    for (LineRenderer* l : {rim, line}) {
        if (!l) continue;
        l->loop = true;
        l->useWorldSpace = false;
        l->SetPositions(loop);
    }
}

namespace {

// One span of a Catmull-Rom curve: it gives p1 at t = 0 and p2 at t = 1, while p0 and p3 only bend
// the way between them.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

std::vector<Vector3> OutlineController::SmoothLoop(const std::vector<Vector3>& input, float segmentSize) {
    std::vector<Vector3> loop = input;
    if (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
    const int n = static_cast<int>(loop.size());
    // Too few points for a curve, or no usable step: the points come back as they are, closed. A,
    // B gives A, B, A, and an empty input stays empty.
    if (n < 3 || segmentSize <= 0) {
        if (!loop.empty()) loop.push_back(loop.front());
        return loop;
    }
    // A dense smooth curve through the points, then even steps along it.
    std::vector<Vector3> dense;
    constexpr int kSteps = 8;
    for (int i = 0; i < n; ++i) {
        const Vector3 p0 = loop[(i - 1 + n) % n], p1 = loop[i], p2 = loop[(i + 1) % n],
                      p3 = loop[(i + 2) % n];
        // The end of a span, t = 1, is left out because the next span begins there.
        for (int s = 0; s < kSteps; ++s)
            dense.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / kSteps));
    }
    dense.push_back(dense.front());
    float total = 0;
    for (std::size_t i = 1; i < dense.size(); ++i) total += Vector3::Distance(dense[i - 1], dense[i]);
    // Rounding to a whole number of pieces keeps them even along the curve: length 1 at 0.075
    // gives 13 pieces of about 0.077. Three is the least that encloses an area.
    const int count = std::max(3, static_cast<int>(std::lround(total / segmentSize)));
    const float step = total / count;
    std::vector<Vector3> out{dense.front()};
    float walked = 0, next = step;
    for (std::size_t i = 1; i < dense.size() && static_cast<int>(out.size()) < count; ++i) {
        const float len = Vector3::Distance(dense[i - 1], dense[i]);
        // One dense piece may hold several steps, hence the loop. The test on len avoids dividing
        // by zero at doubled points, and the one on count stops rounding from adding an extra
        // point beside the start.
        while (len > 0 && walked + len >= next && static_cast<int>(out.size()) < count) {
            out.push_back(Vector3::Lerp(dense[i - 1], dense[i], (next - walked) / len));
            next += step;
        }
        walked += len;
    }
    out.push_back(out.front());
    return out;
}

std::vector<Vector3> OutlineController::BoundaryLoop(const std::vector<Vector3>& vertices,
                                                     const std::vector<int>& triangles) {
    // Edges that belong to one triangle only, keeping the direction their triangle lists them.
    std::map<std::pair<int, int>, int> uses;
    std::vector<std::pair<int, int>> directed;
    // An incomplete triangle at the end of the list is ignored.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const int a = triangles[t + k], b = triangles[t + (k + 1) % 3];
            // Sorting the two ends makes both directions of an edge count as one. For triangles
            // 0,1,2 and 0,2,3 the edge 0-2 is counted twice and drops out, leaving 0→1→2→3→0.
            ++uses[{std::min(a, b), std::max(a, b)}];
            directed.push_back({a, b});
        }
    std::map<int, int> next;
    // Each vertex keeps one way onward; where boundaries touch, the first edge listed wins.
    for (auto [a, b] : directed)
        if (uses[{std::min(a, b), std::max(a, b)}] == 1 && !next.count(a)) next[a] = b;
    std::vector<Vector3> points;
    if (next.empty()) return points;
    int start = next.count(0) ? 0 : next.begin()->first;
    std::set<int> walkedStarts;
    while (walkedStarts.insert(start).second) {
        points.clear();
        int highest = start, v = start;
        std::set<int> seen;
        do {
            // A bad index or a vertex met before ends the walk early; the points gathered so far
            // are kept and closed below.
            if (v < 0 || v >= static_cast<int>(vertices.size()) || !seen.insert(v).second) break;
            points.push_back(vertices[v] + Vector3{0, 0, 0.1f});
            highest = std::max(highest, v);
            auto it = next.find(v);
            if (it == next.end()) break;
            v = it->second;
        } while (v != start);
        // Another loop starts right after this one: that one is the outline.
        if (!next.count(highest + 1)) break;
        // The start rises each time, since highest is never below it. If a first ring uses
        // vertices 0 to 3 and vertex 4 has a boundary edge, the walk begins again at 4 and the
        // first ring is discarded.
        start = highest + 1;
    }
    if (!points.empty()) points.push_back(points.front());
    return points;
}

}  // namespace sc

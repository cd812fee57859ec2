/*
 * Keeps colour and alpha keys in time order and samples them. SetKeys sorts both lists, which
 * Blend relies on, and Evaluate blends them separately, so they may differ in length and times.
 */
#include "platform/render/gradient.h"

#include <algorithm>

namespace sc {

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

namespace {
// Needs at least one key, and holds the end keys' values outside their range. With keys at 0.2 and
// 0.6, t = 0.3 gives k = 0.25.
template <class Key, class Get>
auto Blend(const std::vector<Key>& keys, float t, Get get) -> decltype(get(keys[0])) {
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float k = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            auto a = get(keys[i - 1]), b = get(keys[i]);
            return a + (b - a) * k;
        }
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    Color c = colorKeys.empty() ? Color::white()
                                : Blend(colorKeys, t, [](const GradientColorKey& k) { return k.color; });
    float a =
        alphaKeys.empty() ? 1.0f : Blend(alphaKeys, t, [](const GradientAlphaKey& k) { return k.alpha; });
    // Alpha comes from the alpha keys alone.
    return {c.r, c.g, c.b, a};
}

}  // namespace sc

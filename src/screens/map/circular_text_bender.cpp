/*
 * Replaces a title by one label per letter, set side by side around the source's position. Bend
 * measures each letter first, since the radius and the left edge both need the total width;
 * calling it again replaces the earlier letters.
 */
#include "screens/map/circular_text_bender.h"

#include <cmath>

#include "platform/ui/canvas.h"

namespace sc {

namespace {
// The text's code points, each as its own UTF-8 string.
std::vector<std::string> Letters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0xC3 >> 5 is 6, so two bytes. A stray byte counts as
        // one, so the loop keeps advancing.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A character cut off at the end takes only the bytes left.
        if (i + n > s.size()) n = s.size() - i;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

void CircularTextBender::Clear() {
    for (Text* t : _letters)
        if (t) Object::Destroy(t->gameObject());
    _letters.clear();
}

void CircularTextBender::Bend(float degrees) {
    Clear();
    _degrees = degrees;
    if (!source) return;
    Transform* parent = source->transform()->parent();
    const std::vector<std::string> letters = Letters(source->text());
    std::vector<float> widths;
    float total = 0;
    for (const std::string& l : letters) {
        GameObject* go = CreateUIObject("Letter", parent);
        Text* t = go->AddComponent<Text>();
        t->SetFont(source->font());
        t->SetFontSize(source->fontSize());
        t->SetEffects(source->effects());
        t->color = source->color;
        t->wrap = false;
        t->alignment = TextAnchor::MiddleCenter;
        t->SetText(l);
        const float w = l == " " ? source->fontSize() * 0.3f : t->preferredWidth();
        t->rectTransform()->SetSize({w + source->fontSize(), source->fontSize() * 1.5f});
        widths.push_back(w);
        total += w;
        _letters.push_back(t);
    }
    const Vector3 centre = source->transform()->localPosition();
    const float radians = degrees * 3.14159265f / 180.0f;
    // An arc as long as the text: the wider the title, the more it bends.
    const float radius = radians > 1e-4f ? total / radians : 0.0f;
    float x = -total * 0.5f;
    for (size_t i = 0; i < _letters.size(); ++i) {
        const float mid = x + widths[i] * 0.5f;
        x += widths[i];
        Transform* t = _letters[i]->transform();
        if (radius <= 0) {
            t->SetLocalPosition({centre.x + mid, centre.y, centre.z});
            t->SetLocalRotation(0);
            continue;
        }
        // mid is an arc length from the centre: 157 on a radius of 200 is 0.785 radians, or 45
        // degrees, and lifts the letter by about 59.
        const float a = mid / radius;
        t->SetLocalPosition(
            {centre.x + radius * std::sin(a), centre.y + radius * (1 - std::cos(a)), centre.z});
        t->SetLocalRotation(a * 180.0f / 3.14159265f);
    }
    source->visible = false;
}

}  // namespace sc

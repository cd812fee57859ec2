#!/usr/bin/env python3
"""Writes the twelve language files of content/localization/ from the tables next to this script.

Run it after editing a table: python3 tools/localization/build_localization.py
It refuses to write anything when a row is incomplete, a key repeats, a text is empty, or a
translation lost a placeholder or colour tag that the English text carries.
"""
import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import texts_content  # noqa: E402
import texts_play  # noqa: E402
import texts_progression  # noqa: E402
import texts_ui  # noqa: E402

# Language id order; the names are the files' names.
LANGUAGES = ["english", "french", "german", "italian", "spanish", "portuguese", "polish", "russian",
             "ukrainian", "chinese", "japanese", "korean"]
# Languages whose day label may split a day kind too long for one band at a blank.
SPLIT_DAY_KINDS = range(0, 9)
DAY_KINDS = ["usual_day", "huge_burger_day", "huge_sandwich_day", "huge_pizza_day", "huge_taco_day",
             "huge_sushi_day", "shuffled_buttons_day", "one_button_day",
             "moving_buttons_day"]

MARKERS = re.compile(r"299|\[location_name\]|\[ingredient_name\]|<#[0-9A-Fa-f]{6}>|</color>")


def markers(text):
    return sorted(MARKERS.findall(text))


def main():
    rows = texts_ui.ROWS + texts_content.ROWS + texts_play.ROWS + texts_progression.ROWS
    errors = []
    seen = set()
    for row in rows:
        key, values = row[0], row[1:]
        if key in seen:
            errors.append(f"{key}: repeated")
        seen.add(key)
        if len(values) != len(LANGUAGES):
            errors.append(f"{key}: {len(values)} texts for {len(LANGUAGES)} languages")
            continue
        for lang, value in zip(LANGUAGES, values):
            if not value.strip():
                errors.append(f"{key}: empty in {lang}")
            if markers(value) != markers(values[0]):
                errors.append(f"{key}: placeholders differ in {lang}")
        if key in DAY_KINDS:
            for i in SPLIT_DAY_KINDS:
                if len(values[i].split(" ")) not in (2, 3):
                    errors.append(f"{key}: the day label needs two or three words in {LANGUAGES[i]}")
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1

    out_dir = pathlib.Path(__file__).resolve().parents[2] / "content" / "localization"
    out_dir.mkdir(parents=True, exist_ok=True)
    for i, lang in enumerate(LANGUAGES):
        items = [{"key": row[0], "value": row[1 + i]} for row in rows]
        text = json.dumps({"items": items}, ensure_ascii=False, indent=2) + "\n"
        (out_dir / f"{lang}.json").write_text(text, encoding="utf-8")
    print(f"wrote {len(LANGUAGES)} files with {len(rows)} keys each to {out_dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#pragma once
// The ingredient records shipped as content: the resource path "IngredientData/<name>" is the
// file ingredients/<name>.json of the content folder. Each name is read once; later requests
// get the same record object.
#include <string>

#include "persistence/ingredient_data.h"

namespace sc {

class IngredientDataAssets {
public:
    static constexpr const char* RESOURCE_FOLDER = "IngredientData/";

    // The record stored under a resource path ("IngredientData/0_bun"). A missing or broken
    // file is logged by name and yields a record with the fixed id and name and default looks.
    static IngredientData* Get(const std::string& resourcePath);
    // Forgets every record (tests that switch content folders). Records handed out before
    // stay valid until the end of the run.
    static void ForgetAll();
};

}  // namespace sc

/*
 * Turns requirement types into fixed text names; a value outside the enum falls through to
 * "Absent".
 */
#include "session/cloud_requirement.h"

namespace sc {

const char* CloudRequirement::TypeName(Type type) {
    switch (type) {
        case Type::Absent: return "Absent";
        case Type::Remove: return "Remove";
        case Type::Multiply: return "Multiply";
        case Type::Replace: return "Replace";
        case Type::Add: return "Add";
    }
    return "Absent";
}

}  // namespace sc

// The list of program statics and their reset.
#include "engine/ProgramStatic.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Listed {
    void* value;
    void (*reset)(void*);
};

// Never destroyed: statics of other files may leave the list during the program's exit.
std::vector<Listed>& List() {
    static auto* list = new std::vector<Listed>();
    return *list;
}

}  // namespace

namespace detail {

void ListStatic(void* value, void (*reset)(void*)) {
    List().push_back({value, reset});
}

void UnlistStatic(void* value) {
    std::erase_if(List(), [value](const Listed& l) { return l.value == value; });
}

}  // namespace detail

void ResetProgramStatics() {
    for (const Listed& l : List()) l.reset(l.value);
}

}  // namespace engine

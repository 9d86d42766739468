#include "platform/fortschritt.h"

// Out of line, so the class has one home for its vtable.
Fortschritt::~Fortschritt() = default;

#include "platform/stapel_rueckfragen.h"

// Out of line, so the class has one home for its vtable.
StapelRueckfragen::~StapelRueckfragen() = default;

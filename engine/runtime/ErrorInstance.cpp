/*
 * Defines the class record that names these objects "Error".
 */
#include "ErrorInstance.h"

namespace VS {

const ClassInfo ErrorInstance::info = {"Error", nullptr, nullptr, nullptr};

} // namespace VS

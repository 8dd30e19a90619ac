#ifndef VRESOURCE_P_H
#define VRESOURCE_P_H

// Lookups in the resource registry for the file classes. Every path argument is already cleaned
// and begins with ":/" (or is ":" / ":/" for the root).

#include "vstring.h"
#include "vstringlist.h"

#include <cstddef>

namespace VResources {

bool isResourcePath(const VString &path);
bool findFile(const VString &path, const unsigned char **data, size_t *size);
bool isDirectory(const VString &path);
// The names of the direct children of the folder `path`.
void entries(const VString &path, VStringList *files, VStringList *directories);

} // namespace VResources

#endif // VRESOURCE_P_H

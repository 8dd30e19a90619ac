#ifndef VRESOURCE_H
#define VRESOURCE_H

// Compiled-in resources: read-only files under paths that begin with ":/". A host registers each
// file's bytes under its path; VFile opens it, VFileInfo describes it, and VDir lists the folders
// that the registered paths imply (":/a/b.js" makes ":/" and ":/a" folders). The bytes are not
// copied: they must stay valid until the resource is unregistered (static data is the usual
// source). Paths are cleaned before they are stored ("//", "." and ".." resolved).

#include <vglobal.h>

#include <cstddef>

// False for a path that does not begin with ":/", names the root, or is already registered.
V_CORE_EXPORT bool vRegisterResource(const char *path, const void *data, size_t size);
V_CORE_EXPORT bool vUnregisterResource(const char *path);

#endif // VRESOURCE_H

#ifndef VPLUGINMETADATA_H
#define VPLUGINMETADATA_H

// Reads what a plug-in library declares about itself (V_EXPORT_PLUGIN) from the file alone: the
// library is neither loaded nor run, so a file that merely looks like a library, or a library
// whose initialisers have side effects, can be inspected safely. Only libraries built for this
// process's word size and byte order are recognised: others could not be loaded anyway.

#include <vglobal.h>
#include <vstring.h>
#include <vstringlist.h>

struct VPluginFileMetaData {
    VString iid;
    VString className;
    VStringList keys;
};

// False, leaving `metaData` untouched, for a file that cannot be read or declares no plug-in.
V_CORE_EXPORT bool vReadPluginMetaData(const VString &fileName, VPluginFileMetaData *metaData);

// The file name suffix of loadable libraries on this platform, with its dot (".so").
V_CORE_EXPORT VString vSharedLibrarySuffix();

#endif // VPLUGINMETADATA_H

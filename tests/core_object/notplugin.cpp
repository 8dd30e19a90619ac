// A loadable library that is not a plug-in: it exports no metadata.
extern "C" __attribute__((visibility("default"))) int not_a_plugin() { return 1; }

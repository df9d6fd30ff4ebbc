// Stub: the component fields of generated functions.
#ifndef RYCOMFLD_H
#define RYCOMFLD_H

#endif

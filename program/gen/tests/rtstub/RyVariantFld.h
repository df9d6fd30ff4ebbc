// The variant field of a COM wrapper package's header: the run time's RyVariantFld of
// rywafx.h, which a wrapper's property and method of a variant or safe-array parameter pass.
#ifndef RY_VARIANTFLD_WRAP_H
#define RY_VARIANTFLD_WRAP_H
#endif

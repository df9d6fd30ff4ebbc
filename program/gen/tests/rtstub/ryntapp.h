// Stub: the server application of a server COM connector; its application derives from RyApp.
#ifndef RYNTAPP_H
#define RYNTAPP_H
#include "rycore.h"
#endif

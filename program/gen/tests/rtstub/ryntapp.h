// Stub: the server application of a server COM connector; its application derives from RyApp
// (rycore.h).
#ifndef RYNTAPP_H
#define RYNTAPP_H
#endif

// Stub: the application context a COM connector's component keeps for its calls.
#ifndef RYAPPCXT_H
#define RYAPPCXT_H

class RyAppContext {
public:
    RyAppContext();
    ~RyAppContext();
};
#endif

// Stub: the report printing of generated functions.
#ifndef RYRTFPRT_H
#define RYRTFPRT_H

class RyRTFFile {};
class RyRTFPage {};
class RyRTFViewer {};

#endif

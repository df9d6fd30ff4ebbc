// The wrapper classes of the tests' package "Shapes", in the call forms generated functions
// use: get_, put_ and putref_ accessors, methods with p_fnc_data last. Written for the tests;
// the component import writes a package's own header.
#ifndef SHAPES_H
#define SHAPES_H

namespace Shapes {
class RyWrapShapesICanvas : public RyComObject {
public:
    void get_Size(RyFld& value, pRyFunctionData p);
    void put_Size(const RyFld& value, pRyFunctionData p);
    void get_Brush(RyFld& value, pRyFunctionData p);
    void putref_Brush(const RyFld& value, pRyFunctionData p);
    void put_Width(const RyFld& value, pRyFunctionData p);
    void Clear(pRyFunctionData p);
    void Draw(const RyFld& x, RyFld& y, RyFld& r, pRyFunctionData p);
};
} // namespace Shapes

#endif

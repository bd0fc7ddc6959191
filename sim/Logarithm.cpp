/*
 * Runs the kernels' lane template at width 1, so results match bitwise.
 */
#include "sim/Logarithm.hpp"

#include "sim/LogarithmLanes.hpp"

double Logarithm(double x) {
    const DoubleLanes<1>::Double in = {x};
    DoubleLanes<1>::Double out;
    LogarithmOfLanes<DoubleLanes<1>>(in, out);
    return out[0];
}

#pragma once

#include <cstddef>
#include <string>

// Figures the models hold in single precision, as the programs' panels hold
// them: the conversion, the first of every model's figures (LabModel's
// figureNames), and so a snapshot's conversion and the box's final
// conversion that the well-mixed model is compared at. Files write them in
// the shortest form that reads back as the same float (0.06666667), where
// the double's shortest form of the float (0.06666667014360428) would show
// digits the model never held; so are their means and standard errors,
// which hold no more. Every other figure is written in the double's
// shortest form.

// Whether figure `index` of a sample is held in single precision.
inline bool IsSinglePrecisionFigure(std::size_t index) { return index == 0; }

// The double nearest the float's shortest text: for the float nearest
// 1/15 (0.0666666701436...), the double nearest 0.06666667, which a file
// writes as "0.06666667". NaN and infinities stay as they are.
double FloatShortest(double value);

// The float a value of FloatShortest stands for, as a double: FloatOf of
// FloatShortest(x) is x again for every x that is a float.
double FloatOf(double written);

// The float's shortest text, as CSV writes it: "0.06666667"; empty for NaN.
std::string FloatText(double value);

// Figure `figure`'s value, or a mean or standard error of it, as a file
// writes it: in a float's shortest form (FloatShortest) for a figure held in
// single precision, whose estimates have no more digits than its values;
// as it is for any other figure.
inline double AsWritten(double value, std::size_t figure) {
    return IsSinglePrecisionFigure(figure) ? FloatShortest(value) : value;
}

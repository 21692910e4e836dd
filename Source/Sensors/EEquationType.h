#pragma once

#include <cstdint>

// The equation of a calibration; stored in catalogues, documents and smart-sensor memory. Any other
// number passes values unchanged.
enum EEquationType : int32_t
{
    kEquationNone = 0,
    kEquationLinear = 1,
    kEquationQuadratic = 2,
    kEquationPower = 3,
    kEquationModifiedPower = 4,
    kEquationLogarithmic = 5,
    kEquationModifiedLogarithmic = 6,
    kEquationExponential = 7,
    kEquationModifiedExponential = 8,
    kEquationGeometric = 9,
    kEquationModifiedGeometric = 10,
    kEquationReciprocalLogarithmic = 11,
    kEquationSteinhartHart = 12,
    kEquationMotion = 13,
    kEquationRotary = 14,
    kEquationHeatPulser = 15,
    kEquationDropCounter = 16,
    kEquationSpectrometer = 17,
};

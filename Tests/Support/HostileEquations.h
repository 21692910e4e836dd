// Long equation texts: a piece repeated, and equation texts far deeper or longer than the parsers accept,
// in the shapes a hostile or damaged input takes, each refused quickly, before anything walks a tree that
// deep.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The piece written that many times one after the other.
inline std::string Repeated(const std::string& sPiece, std::size_t nCount)
{
    std::string s;
    s.reserve(sPiece.size() * nCount);
    for (std::size_t i = 0; i < nCount; ++i)
        s += sPiece;
    return s;
}

struct SHostileEquation
{
    const char* pName;
    std::string sText;
};

// `sVariable` is written where the variable (or a column) goes, `sCoefficient` where a coefficient goes.
inline std::vector<SHostileEquation> HostileEquations(const std::string& sVariable,
                                                      const std::string& sCoefficient)
{
    std::string sCalls;
    while (sCalls.size() < 1000000)
        sCalls += "sin(" + sVariable + ")+";
    return {
        {"PowerTower", Repeated(sVariable + "^", 100000) + sCoefficient},
        {"LongSum", Repeated(sCoefficient + "*" + sVariable + "+", 100000) + sCoefficient},
        {"NestedExp", Repeated("exp(", 10000) + sCoefficient + "*" + sVariable + std::string(10000, ')')},
        {"MillionCharacterSum", sCalls + sCoefficient},
        {"NestedSin", Repeated("sin(", 100000) + sVariable + std::string(100000, ')')},
    };
}

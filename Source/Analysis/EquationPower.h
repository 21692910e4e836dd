// How a user-defined equation raises a value to a power, in its tree and in its compiled program
// alike so that the two agree to the last bit: a whole exponent of at most 4 in size by
// multiplication, a half-whole one with a square root besides, any other by pow. Squares and
// square roots come out correctly rounded (pow is off by a rounding now and then), the others
// within a rounding or two; all of them many times faster than pow. Domain errors (a zero base,
// a negative base under an exponent that is not whole) are the caller's to decide.
#pragma once

#include <cmath>

struct EquationPower
{
    static constexpr double kLargestExact = 4; // largest exponent done without pow

    enum class Form
    {
        One,        // b = 0
        Whole,      // a^n
        Reciprocal, // 1/a^n
        Half,       // a^n * sqrt(a)
        ReciprocalHalf,
        General, // pow
    };

    Form form = Form::General;
    int whole = 0; // n
    double exponent = 0;

    explicit EquationPower(double b) : exponent(b)
    {
        const double size = std::fabs(b);
        if (!(size <= kLargestExact))
            return;
        if (b == std::floor(b))
        {
            whole = static_cast<int>(size);
            form = whole == 0 ? Form::One : b > 0 ? Form::Whole : Form::Reciprocal;
        }
        else if (2 * b == std::floor(2 * b))
        {
            whole = static_cast<int>(size - 0.5);
            form = b > 0 ? Form::Half : Form::ReciprocalHalf;
        }
    }

    // a^n for 0 <= n <= 4.
    static double wholePower(double a, int n)
    {
        switch (n)
        {
        case 0:
            return 1.0;
        case 1:
            return a;
        case 2:
            return a * a;
        case 3:
            return a * a * a;
        default:
        {
            const double square = a * a;
            return square * square;
        }
        }
    }

    static double halfPower(double a, int n)
    {
        return n == 0 ? std::sqrt(a) : wholePower(a, n) * std::sqrt(a);
    }

    double of(double a) const
    {
        switch (form)
        {
        case Form::One:
            return 1.0;
        case Form::Whole:
            return wholePower(a, whole);
        case Form::Reciprocal:
            return 1.0 / wholePower(a, whole);
        case Form::Half:
            return halfPower(a, whole);
        case Form::ReciprocalHalf:
            return 1.0 / halfPower(a, whole);
        default:
            return std::pow(a, exponent);
        }
    }
};

// a^b as the equations compute it (outside the domain errors).
inline double equationPower(double a, double b)
{
    return EquationPower(b).of(a);
}

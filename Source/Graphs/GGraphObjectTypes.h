#pragma once

// The Cartesian, histogram and FFT graphs for the object factory.
void RegisterGraphObjectTypes();

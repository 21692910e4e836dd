#pragma once

#include "Base/GRealRect.h"
#include "Base/SRealPoint.h"
#include "Support/TallyscopeTest.h"

#include <array>
#include <memory>

class GMainWindow;
class StStateFolder;

// The environment of drawing tests: the application environment with a headless main window (object 7),
// the test fonts (the faces of fonts-dejavu-core only), failed assertions reported into the temporary
// folder, and the drawing layer's units put back as they were afterwards.
class DrawingTest : public TallyscopeTest
{
public:
    // One system point in page units, and places given in points.
    static constexpr double kfPoint = 1.0 / 72;
    static SRealPoint At(double x, double y) { return SRealPoint{x * kfPoint, y * kfPoint}; }
    static GRealRect Rect(double fLeft, double fTop, double fRight, double fBottom)
    {
        return GRealRect(fLeft * kfPoint, fTop * kfPoint, fRight * kfPoint, fBottom * kfPoint);
    }

protected:
    DrawingTest();
    ~DrawingTest() override;
    void SetUp() override;
    void TearDown() override;

    GMainWindow* MainWindow() const { return m_pMainWindow; }

    // Makes fontconfig read the test configuration; must run before the process first uses a font.
    static void UseTestFonts();

private:
    struct SSavedUnits;
    std::unique_ptr<SSavedUnits> m_pSavedUnits;
    std::unique_ptr<StStateFolder> m_pStateFolder;
    GMainWindow* m_pMainWindow = nullptr;
    bool m_bOwnsMainWindow = false;
};

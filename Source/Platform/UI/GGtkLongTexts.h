#pragma once

#include <string>

typedef struct _GtkComboBox GtkComboBox;
typedef struct _GtkLabel GtkLabel;
typedef struct _GtkTreeView GtkTreeView;
typedef struct _GtkWidget GtkWidget;

// Names the user gives (columns, data sets, sensors, pages) can be of any length; the controls that show
// them keep their window within the screen. A label's text wider than half the screen's work area wraps
// anywhere or is shortened with an ellipsis; a pop-up's items and a list's cells are shortened past a
// width of their own; a shortened text is whole in the tooltip of its control (the label's button or menu
// item, the pop-up, the list's row under the pointer), which wraps it in lines of half the work area's
// width, a long word broken anywhere. Each control is prepared once, before its window first takes its
// size, and follows its later texts.
class GGtkLongTexts
{
public:
    GGtkLongTexts() = delete;

    // The labels, pop-ups and lists inside the widget, itself included.
    static void Fit(GtkWidget* pRoot);
    static void FitLabel(GtkLabel* pLabel);
    static void FitPopUp(GtkComboBox* pPopUp);
    static void FitList(GtkTreeView* pList);

    // The whole text of a shortened cell at a point of the list (widget coordinates, as its tooltip is
    // asked); false where no cell is shortened.
    static bool WholeTextAt(GtkTreeView* pList, int x, int y, std::string* pText);
    // Whether a pop-up's or a list's cell shows the text shortened.
    static bool IsShortenedInCell(const std::string& sText);
};

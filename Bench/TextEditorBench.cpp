// A text object edited in place on screen, its text of 1,000 to 8,000 characters either typed key by key or
// put there by one paste, each against the other in the same run: the user selects it all, copies it, goes
// to the end and pastes (the text doubles), or types one more key at its end. However the text was entered,
// the doubling and the key cost the same (target: within 1.5x of each other at every length, on a loaded
// machine), and the doubling grows no faster than the text (the complexity fit is O(N)). The typed text
// grows key by key from one length to the next. The editor runs in a window of its own: the program needs
// an X display (xvfb-run) and skips without one.
#include "BenchPage.h"
#include "Objects/GDocument.h"
#include "Pages/GUIText.h"
#include "Platform/Views/GGtkFieldEditor.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Platform/Views/GXFieldEditor.h"
#include "Support/GtkTest.h"

#include <benchmark/benchmark.h>

#include <gtk/gtk.h>

#include <chrono>
#include <string>

namespace
{
enum class EEntered
{
    kTyped,
    kPasted,
};

// The text object's editor on a page shown in a window.
struct SEditorOnScreen
{
    GtkWindow* m_pWindow = nullptr;
    GGtkPageWidget* m_pPageWidget = nullptr;
    GUIText* m_pText = nullptr;
    // What the editor holds.
    EEntered m_eEntered = EEntered::kPasted;
    int m_nCharacters = 0;
};

// Made on first use; null without a display.
SEditorOnScreen* EditorOnScreen()
{
    static SEditorOnScreen* pShown = []() -> SEditorOnScreen*
    {
        if (!gtk_init_check(nullptr, nullptr))
            return nullptr;
        GPage* pPage = MakeBenchPage(GRealRect(0, 0, 10, 7.5));
        auto* p = new SEditorOnScreen;
        p->m_pPageWidget = new GGtkPageWidget();
        p->m_pWindow = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
        gtk_window_set_default_size(p->m_pWindow, 816, 616);
        gtk_container_add(GTK_CONTAINER(p->m_pWindow), p->m_pPageWidget->GetWidget());
        p->m_pPageWidget->swapInPage(pPage->GetView());
        gtk_widget_show_all(GTK_WIDGET(p->m_pWindow));
        p->m_pText = dynamic_cast<GUIText*>(GDocument::FactoryCreate(kStdObjectTypePageText, pPage));
        pPage->InsertObject(p->m_pText, 0, false);
        p->m_pText->OS_XInitializeOSUIObject(pPage);
        p->m_pText->SetXBounds(GRealRect(0.5, 0.5, 9.5, 7.0));
        return p;
    }();
    return pShown;
}

// Runs the main loop until the condition holds; false after 60 s without it.
template <typename TCondition> bool RunUntil(TCondition condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        g_main_context_iteration(nullptr, FALSE);
    }
    return true;
}

// The letter or blank of the text at the position: words of seven letters.
char CharacterAt(int i)
{
    return i % 8 == 7 ? ' ' : static_cast<char>('a' + i % 26);
}

GtkTextBuffer* EditorBuffer(const SEditorOnScreen& shown)
{
    const GXFieldEditor* pEditor = shown.m_pText->m_edit.GetEditor();
    const auto* pPeer =
        pEditor != nullptr ? dynamic_cast<const GGtkFieldEditor*>(pEditor->m_pPeer.get()) : nullptr;
    return pPeer != nullptr ? gtk_text_view_get_buffer(GTK_TEXT_VIEW(pPeer->GetTextWidget())) : nullptr;
}

// The buffer's text cut back to its first n characters.
void CutBackTo(GtkTextBuffer* pBuffer, int n)
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_iter_at_offset(pBuffer, &start, n);
    gtk_text_buffer_get_end_iter(pBuffer, &end);
    gtk_text_buffer_delete(pBuffer, &start, &end);
}

// The text object's editor holding n characters entered the one way or the other: typed text is typed on
// from where it stands or cut back to n, pasted text pasted anew in a new edit. The editor's buffer, or null.
GtkTextBuffer* EnterText(SEditorOnScreen& shown, int n, EEntered eEntered)
{
    GtkTextBuffer* pBuffer = EditorBuffer(shown);
    if (pBuffer == nullptr || eEntered != shown.m_eEntered || eEntered == EEntered::kPasted)
    {
        shown.m_pText->DeactivateLocalEdit(false);
        shown.m_pText->SetText(cppstring());
        shown.m_pText->ActivateLocalEdit(cppstring());
        shown.m_eEntered = eEntered;
        shown.m_nCharacters = 0;
        pBuffer = EditorBuffer(shown);
    }
    if (pBuffer == nullptr)
        return nullptr;
    if (eEntered == EEntered::kTyped)
    {
        if (shown.m_nCharacters > n)
            CutBackTo(pBuffer, n);
        GtkTest::PressKey(shown.m_pWindow, GDK_KEY_End, GDK_CONTROL_MASK);
        for (int i = shown.m_nCharacters; i < n; ++i)
            GtkTest::PressKey(shown.m_pWindow, gdk_unicode_to_keyval(static_cast<guint32>(CharacterAt(i))));
    }
    else
    {
        std::string sText;
        for (int i = 0; i < n; ++i)
            sText += CharacterAt(i);
        gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), sText.c_str(), -1);
        GtkTest::PressKey(shown.m_pWindow, GDK_KEY_v, GDK_CONTROL_MASK);
    }
    if (!RunUntil([&] { return gtk_text_buffer_get_char_count(pBuffer) == n; }))
        return nullptr;
    shown.m_nCharacters = n;
    return pBuffer;
}

// The buffer of the editor on screen, holding n characters entered the one way or the other; null, the
// benchmark skipped with the reason, without a display or when the text was not entered.
GtkTextBuffer* EditorBufferWithText(benchmark::State& state, int n, EEntered eEntered)
{
    SEditorOnScreen* pShown = EditorOnScreen();
    if (pShown == nullptr)
    {
        state.SkipWithError("no X display (run under xvfb-run)");
        return nullptr;
    }
    GtkTextBuffer* pBuffer = EnterText(*pShown, n, eEntered);
    if (pBuffer == nullptr)
        state.SkipWithError("the text was not entered");
    return pBuffer;
}

// Select all, copy, go to the end and paste: the text doubles. The copy goes again after each.
void BM_CopyAndPasteDoubleTheText(benchmark::State& state, EEntered eEntered)
{
    const int n = static_cast<int>(state.range(0));
    GtkTextBuffer* pBuffer = EditorBufferWithText(state, n, eEntered);
    if (pBuffer == nullptr)
        return;
    GtkWindow* pWindow = EditorOnScreen()->m_pWindow;
    for (auto _ : state)
    {
        GtkTest::PressKey(pWindow, GDK_KEY_a, GDK_CONTROL_MASK);
        GtkTest::PressKey(pWindow, GDK_KEY_c, GDK_CONTROL_MASK);
        GtkTest::PressKey(pWindow, GDK_KEY_End, GDK_CONTROL_MASK);
        GtkTest::PressKey(pWindow, GDK_KEY_v, GDK_CONTROL_MASK);
        if (!RunUntil([&] { return gtk_text_buffer_get_char_count(pBuffer) == 2 * n; }))
        {
            state.SkipWithError("the paste did not arrive");
            return;
        }
        state.PauseTiming();
        CutBackTo(pBuffer, n);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

// One more key typed at the end of the text; it goes again after each.
void BM_TypeAKeyAtTheEnd(benchmark::State& state, EEntered eEntered)
{
    const int n = static_cast<int>(state.range(0));
    GtkTextBuffer* pBuffer = EditorBufferWithText(state, n, eEntered);
    if (pBuffer == nullptr)
        return;
    GtkWindow* pWindow = EditorOnScreen()->m_pWindow;
    GtkTest::PressKey(pWindow, GDK_KEY_End, GDK_CONTROL_MASK);
    for (auto _ : state)
    {
        GtkTest::PressKey(pWindow, GDK_KEY_x);
        state.PauseTiming();
        GtkTest::PressKey(pWindow, GDK_KEY_BackSpace);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(gtk_text_buffer_get_char_count(pBuffer));
}

// The doubling at each length, fitted against the length.
void DoublingRuns(benchmark::internal::Benchmark* pRuns)
{
    pRuns->Arg(1000)
        ->Arg(2000)
        ->Arg(4000)
        ->Arg(8000)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN);
}

// The key typed at the longest text and at the shortest.
void KeyRuns(benchmark::internal::Benchmark* pRuns)
{
    pRuns->Arg(8000)->Arg(1000)->Iterations(200)->Unit(benchmark::kMicrosecond);
}

// The typed text grows through the lengths and the key is typed at its longest and shortest before the pasted
// text is entered.
BENCHMARK_CAPTURE(BM_CopyAndPasteDoubleTheText, typed, EEntered::kTyped)->Apply(DoublingRuns);
BENCHMARK_CAPTURE(BM_TypeAKeyAtTheEnd, typed, EEntered::kTyped)->Apply(KeyRuns);
BENCHMARK_CAPTURE(BM_CopyAndPasteDoubleTheText, pasted, EEntered::kPasted)->Apply(DoublingRuns);
BENCHMARK_CAPTURE(BM_TypeAKeyAtTheEnd, pasted, EEntered::kPasted)->Apply(KeyRuns);
} // namespace

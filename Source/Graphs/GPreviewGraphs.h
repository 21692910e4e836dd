#pragma once

// The small live graphs that some dialogs show. A preview lives among the application's temporary
// objects until the dialog closes; destroying clears the whole holder, so doing it twice is harmless.
class GPreviewGraphs
{
public:
    GPreviewGraphs() = delete;

    // Destroys every temporary object, then has every object drop listeners that no longer exist.
    static void DestroyPreviewGraph();
};

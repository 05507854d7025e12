// The application's exit road: the quit question when no document is open, the document area's
// save questions, the SDK shut down, the online part's clean-up and the open documents recorded
// for the next start, in that order; and the quiet road of a stopped process.
#pragma once

#include <cstddef>
#include <functional>

class QWidget;

class ExitRoad {
public:
    // What the road asks of the document area.
    struct Documents {
        // The area's tabs, the start page included.
        std::function<std::size_t()> count;
        // The save questions: true when they let the application go.
        std::function<bool()> close;
        // The open documents kept for the next start.
        std::function<void()> record;
    };
    // window: the parent of the quit question.
    ExitRoad(QWidget* window, Documents documents);
    ExitRoad(const ExitRoad&) = delete;
    ExitRoad& operator=(const ExitRoad&) = delete;

    // The quit question; true when the user confirms.
    bool confirm();
    // The document area's save questions; when they let the application go, the SDK is shut
    // down. False when the user stays.
    bool closeDocuments();
    // The whole road of a close of the window: false when the window stays open.
    bool leave();
    // The process is being stopped without the road: the open documents are recorded and the
    // SDK shut down, asking nothing. Nothing once the road has run.
    void quitWithoutQuestions();
    bool done() const { return m_done; }

    // Runs once the user's exit is confirmed, before the open documents are recorded.
    static void setCleanup(std::function<void()> cleanup);

private:
    QWidget* m_window = nullptr;
    Documents m_documents;
    bool m_done = false;
};

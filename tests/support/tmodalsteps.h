#pragma once

#include <QApplication>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

// Plays a modal dialog's part in a test: each time a dialog of type Dialog is shown modally,
// the next step runs on it (a step ends the dialog, by a click or a key). A dialog shown after
// the last step is rejected and counted, so a flow that offers its dialog once too often fails
// the test instead of waiting forever.
template <typename Dialog>
class TModalSteps
{
public:
    using TStep = std::function<void(Dialog &)>;

    explicit TModalSteps(QList<TStep> steps) : m_steps(std::move(steps)) { Poll(); }

    // How many times a dialog was shown.
    int Shown() const { return m_shown; }

private:
    void Poll()
    {
        QTimer::singleShot(5, &m_context, [this] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible()) {
                if (m_shown < m_steps.size())
                    m_steps[m_shown](*dialog);
                else
                    dialog->reject();
                ++m_shown;
            }
            Poll();
        });
    }

    QList<TStep> m_steps;
    int m_shown = 0;
    QObject m_context;
};

#pragma once

#include "reports/treportpage.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TReportDesign;

// The designer's properties of what is selected: of the objects (text, format, font,
// alignment, frame, colours, position and size), of a band (height, data set), or of the page
// (paper, orientation, margins). Every change is one undoable step of the design; typing into
// the text or stepping a number is one step until something else is changed.
class TReportPropertyPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TReportPropertyPanel(TReportDesign *design, QWidget *parent = nullptr);

    // Inserts `text` at the cursor of the text being edited; false when no text is shown.
    bool InsertIntoText(const QString &text);
    void FocusText();
    // Asks for a picture file for the selected pictures.
    void ChoosePicture();

private:
    QWidget *BuildPagePage();
    QWidget *BuildBandPage();
    QWidget *BuildObjectPage();
    void Refresh();
    void RefreshPage();
    void RefreshBand();
    void RefreshObjects();
    void ChangeObjects(const QString &text, int property, const std::function<void(TReportObject &)> &change);
    void ChangePage(const QString &text, int property, const std::function<void(TReportPage &)> &change);
    void ChooseColor(bool fill);

    TReportDesign *m_design;
    QStackedWidget *m_stack;
    QLabel *m_title;
    bool m_refreshing = false;

    // Page
    QComboBox *m_paper;
    QDoubleSpinBox *m_paperWidth;
    QDoubleSpinBox *m_paperHeight;
    QComboBox *m_orientation;
    QDoubleSpinBox *m_margins[4];

    // Band
    QDoubleSpinBox *m_bandHeight;
    QComboBox *m_bandDataSet;
    QCheckBox *m_reprint;

    // Objects
    QGroupBox *m_textBox;
    QPlainTextEdit *m_text;
    QComboBox *m_format;
    QGroupBox *m_fontBox;
    QFontComboBox *m_font;
    QDoubleSpinBox *m_fontSize;
    QToolButton *m_bold;
    QToolButton *m_italic;
    QToolButton *m_underline;
    QComboBox *m_hAlign;
    QComboBox *m_vAlign;
    QCheckBox *m_wordWrap;
    QCheckBox *m_showText;
    QGroupBox *m_frameBox;
    QCheckBox *m_frame[4];
    QDoubleSpinBox *m_lineWidth;
    QPushButton *m_color;
    QPushButton *m_fill;
    QGroupBox *m_pictureBox;
    QCheckBox *m_keepAspect;
    QDoubleSpinBox *m_geometry[4];
};

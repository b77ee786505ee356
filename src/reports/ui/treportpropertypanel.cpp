/*
 * Builds the side panel that edits whatever is selected in a TReportDesign: the page setup when no
 * band is selected, a band when a band but no object is selected, and the selected objects
 * otherwise. Three pages on a stacked widget hold the editors. Refresh picks the page from the
 * selection and copies the model's values into the widgets whenever the design emits Changed or
 * SelectionChanged. Edits flow the other way: each widget signal calls ChangeObjects or
 * ChangePage, or the design's band methods directly, handing the design a lambda that applies the
 * new value, tagged with a key built from mgProperty plus a TProperty. The m_refreshing flag and
 * signal blockers keep Refresh's own widget updates from being sent back as edits.
 */
#include "reports/ui/treportpropertypanel.h"

#include "core/ui/tzrcombobox.h"
#include "reports/ereporterror.h"
#include "reports/ui/treportdesign.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// What a change is to, so that repeated changes of one property make one undo step.
enum TProperty {
    // Values are added to TReportDesign::mgProperty to form the change key; ppLeft, ppTop, ppWidth
    // and ppHeight must stay consecutive and in that order, because the geometry editors compute
    // ppLeft + i.
    ppText, ppFormat, ppFont, ppFontSize, ppBold, ppItalic, ppUnderline, ppHAlign, ppVAlign, ppWordWrap, ppShowText,
    ppFrame, ppLineWidth, ppColor, ppFill, ppPicture, ppKeepAspect, ppLeft, ppTop, ppWidth, ppHeight,
    ppPaper, ppOrientation, ppMargin, ppBandHeight, ppReprint
};

// A preset paper size, in the millimetres the page editors show; Name is UTF-8 text that becomes a
// paper combo item.
struct TPaper
{
    const char *Name;
    double Width;
    double Height;
};

// Order matters: an index into this array is the paper combo's item index, and the combo's extra
// last item, at index std::size(Papers), stands for any size not listed here.
const TPaper Papers[] = {
    {"A4 (210×297)", 210, 297},
    {"A5 (148×210)", 148, 210},
    {"A3 (297×420)", 297, 420},
    {"B5 (176×250)", 176, 250},
    {"16开 (184×260)", 184, 260},
    {"连续纸 (241×280)", 241, 280},
    {"连续纸二等分 (241×140)", 241, 140},
};

// Keyboard tracking is off, so valueChanged fires once when the user finishes typing rather than
// on each keystroke: typing 12.5 makes one change instead of changes to 1, 12 and 12.5. Values
// show one decimal.
QDoubleSpinBox *MmBox(QWidget *parent, double minimum, double maximum, double step = 0.5)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setDecimals(1);
    box->setSingleStep(step);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(false);
    return box;
}

// SetValue, SetChecked and SetIndex load a model value into a widget with its signals blocked, so
// Refresh does not turn its own updates into edits of the design.
void SetValue(QDoubleSpinBox *box, double value)
{
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

void SetChecked(QAbstractButton *button, bool checked)
{
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

void SetIndex(QComboBox *box, int index)
{
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index);
}

// Indexed by the kind's numeric value, so the list must follow the order of TReportObject::TKind;
// it has no entry for a kind past the fifth.
QString KindName(TReportObject::TKind kind)
{
    static const QStringList names = {QStringLiteral("文本"), QStringLiteral("线条"), QStringLiteral("矩形"),
        QStringLiteral("图片"), QStringLiteral("条形码")};
    return names.at(kind);
}

// An empty color name paints a transparent swatch, which is how an object with no color set shows
// in the Color and Fill buttons.
void PaintSwatch(QPushButton *button, const QString &color)
{
    QPixmap swatch(14, 14);
    swatch.fill(color.isEmpty() ? QColor(Qt::transparent) : QColor::fromString(color));
    button->setIcon(QIcon(swatch));
}

} // namespace

// The stacked pages are added in the order page, band, objects, giving the indexes 0, 1 and 2 that
// Refresh, InsertIntoText and FocusText rely on. The final Refresh fills the widgets before the
// design emits anything.
TReportPropertyPanel::TReportPropertyPanel(TReportDesign *design, QWidget *parent)
    : QWidget(parent), m_design(design), m_stack(new QStackedWidget(this)), m_title(new QLabel(this))
{
    setObjectName(QStringLiteral("PropertyPanel"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setObjectName(QStringLiteral("lbSelection"));

    m_stack->addWidget(BuildPagePage());
    m_stack->addWidget(BuildBandPage());
    m_stack->addWidget(BuildObjectPage());

    // Only vertical scrolling: widgetResizable lets the stack take the panel's width.
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_title);
    layout->addWidget(scroll, 1);

    connect(m_design, &TReportDesign::Changed, this, &TReportPropertyPanel::Refresh);
    connect(m_design, &TReportDesign::SelectionChanged, this, &TReportPropertyPanel::Refresh);
    Refresh();
}

// Margin, paper and orientation editors all go through ChangePage. The paper combo and both size
// boxes share the ppPaper key, so picking a preset and then adjusting the width count as repeated
// changes of one property.
QWidget *TReportPropertyPanel::BuildPagePage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    m_paper = new TzrComboBox(page);
    m_paper->setObjectName(QStringLiteral("cbPaper"));
    for (const TPaper &paper : Papers)
        m_paper->addItem(QString::fromUtf8(paper.Name));
    m_paper->addItem(QStringLiteral("自定义"));
    m_paperWidth = MmBox(page, 20, 2000);
    m_paperWidth->setObjectName(QStringLiteral("sePaperWidth"));
    m_paperHeight = MmBox(page, 20, 5000);
    m_paperHeight->setObjectName(QStringLiteral("sePaperHeight"));
    m_orientation = new TzrComboBox(page);
    m_orientation->addItems({QStringLiteral("纵向"), QStringLiteral("横向")});
    form->addRow(QStringLiteral("纸张:"), m_paper);
    form->addRow(QStringLiteral("宽度:"), m_paperWidth);
    form->addRow(QStringLiteral("高度:"), m_paperHeight);
    form->addRow(QStringLiteral("方向:"), m_orientation);
    static const char *margins[] = {"左边距:", "上边距:", "右边距:", "下边距:"};
    // i indexes both the label list and the pointer array inside the change, so both must keep the
    // order left, top, right, bottom.
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = MmBox(page, 0, 100);
        form->addRow(QString::fromUtf8(margins[i]), m_margins[i]);
        connect(m_margins[i], &QDoubleSpinBox::valueChanged, this, [this, i](double value) {
            ChangePage(QStringLiteral("页边距"), ppMargin, [i, value](TReportPage &p) {
                double *sides[] = {&p.MarginLeft, &p.MarginTop, &p.MarginRight, &p.MarginBottom};
                *sides[i] = value;
            });
        });
    }
    auto *hint = new QLabel(QStringLiteral("纸张尺寸按纵向填写, 横向打印时自动转过来."), page);
    hint->setWordWrap(true);
    hint->setEnabled(false);
    form->addRow(hint);

    connect(m_paper, &QComboBox::activated, this, [this](int index) {
        // Choosing the extra last item changes nothing by itself; the size boxes are then edited
        // directly.
        if (index >= int(std::size(Papers)))
            return;
        const TPaper paper = Papers[index];
        ChangePage(QStringLiteral("纸张"), ppPaper, [paper](TReportPage &p) {
            p.PaperWidth = paper.Width;
            p.PaperHeight = paper.Height;
        });
    });
    connect(m_paperWidth, &QDoubleSpinBox::valueChanged, this,
        [this](double value) { ChangePage(QStringLiteral("纸张"), ppPaper, [value](TReportPage &p) { p.PaperWidth = value; }); });
    connect(m_paperHeight, &QDoubleSpinBox::valueChanged, this,
        [this](double value) { ChangePage(QStringLiteral("纸张"), ppPaper, [value](TReportPage &p) { p.PaperHeight = value; }); });
    // Item 0 is portrait and item 1 landscape; RefreshPage uses the same mapping.
    connect(m_orientation, &QComboBox::activated, this, [this](int index) {
        ChangePage(QStringLiteral("纸张方向"), ppOrientation, [index](TReportPage &p) {
            p.Orientation = index == 0 ? TReportPage::poPortrait : TReportPage::poLandscape;
        });
    });
    return page;
}

// Band edits call the design directly with the selected band's index. The height box passes
// mgProperty + ppBandHeight, while the reprint box passes mgNone. These handlers have no
// m_refreshing check and rely on the signal blockers in RefreshBand.
QWidget *TReportPropertyPanel::BuildBandPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    m_bandHeight = MmBox(page, 1, 1000);
    m_bandHeight->setObjectName(QStringLiteral("seBandHeight"));
    m_bandDataSet = new TzrComboBox(page);
    m_bandDataSet->setObjectName(QStringLiteral("cbBandDataSet"));
    m_reprint = new QCheckBox(QStringLiteral("换页时重复打印"), page);
    form->addRow(QStringLiteral("高度:"), m_bandHeight);
    form->addRow(QStringLiteral("数据集:"), m_bandDataSet);
    form->addRow(m_reprint);
    auto *hint = new QLabel(QStringLiteral("数据区按数据集的每一行打印一次; 数据头区和数据尾区随所属的数据区打印."), page);
    hint->setWordWrap(true);
    hint->setEnabled(false);
    form->addRow(hint);

    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        m_design->ChangeBand(m_design->Selection().Band, QStringLiteral("带区高度"), int(TReportDesign::mgProperty) + ppBandHeight,
            [value](TReportBand &band) { band.Height = value; });
    });
    // The item's data, not its text, is the data set stored; the data band's extra first item
    // carries an empty string as data.
    connect(m_bandDataSet, &QComboBox::activated, this, [this] {
        m_design->SetBandDataSet(m_design->Selection().Band, m_bandDataSet->currentData().toString());
    });
    connect(m_reprint, &QCheckBox::toggled, this, [this](bool checked) {
        m_design->ChangeBand(m_design->Selection().Band, QStringLiteral("重复打印"), TReportDesign::mgNone,
            [checked](TReportBand &band) { band.ReprintOnNewPage = checked; });
    });
    return page;
}

// Builds four group boxes whose visibility RefreshObjects sets by the first selected object's
// kind, plus the position box, which shows for every kind. Every editor writes through
// ChangeObjects to all selected objects.
QWidget *TReportPropertyPanel::BuildObjectPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    m_textBox = new QGroupBox(QStringLiteral("内容"), page);
    auto *textForm = new QFormLayout(m_textBox);
    m_text = new QPlainTextEdit(m_textBox);
    m_text->setObjectName(QStringLiteral("meText"));
    m_text->setTabChangesFocus(true);
    // Sized to about four lines of text, plus room for the frame.
    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 4 + 12);
    auto *textHint = new QLabel(QStringLiteral("方括号中的内容打印时换成数据, 如 [d0.Code]; 可从下方列表双击或拖入."), m_textBox);
    textHint->setWordWrap(true);
    textHint->setEnabled(false);
    m_format = new TzrComboBox(m_textBox);
    m_format->setObjectName(QStringLiteral("cbFormat"));
    // Editable, so any format can be typed. NoInsert keeps typed formats out of the preset list,
    // whose empty first item clears the format.
    m_format->setEditable(true);
    m_format->setInsertPolicy(QComboBox::NoInsert);
    m_format->addItems({QString(), QStringLiteral("0.00"), QStringLiteral("#,##0.00"), QStringLiteral("0"),
        QStringLiteral("yyyy-mm-dd"), QStringLiteral("yyyy年m月d日"), QStringLiteral("yyyy-mm-dd hh:nn:ss")});
    m_format->setToolTip(QStringLiteral("数字如 0.00 或 #,##0.00, 日期如 yyyy-mm-dd; 留空按原样打印"));
    m_showText = new QCheckBox(QStringLiteral("条码下方显示文字"), m_textBox);
    textForm->addRow(m_text);
    textForm->addRow(textHint);
    textForm->addRow(QStringLiteral("显示格式:"), m_format);
    textForm->addRow(m_showText);
    layout->addWidget(m_textBox);

    m_fontBox = new QGroupBox(QStringLiteral("字体和对齐"), page);
    auto *fontForm = new QFormLayout(m_fontBox);
    m_font = new QFontComboBox(m_fontBox);
    m_font->setObjectName(QStringLiteral("cbFont"));
    m_font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_font->setMinimumContentsLength(10);
    m_fontSize = new QDoubleSpinBox(m_fontBox);
    m_fontSize->setObjectName(QStringLiteral("seFontSize"));
    m_fontSize->setRange(4, 96);
    m_fontSize->setDecimals(1);
    m_fontSize->setSuffix(QStringLiteral(" 磅"));
    m_fontSize->setKeyboardTracking(false);
    // Each style button shows its letter in its own style, by calling the given QFont setter
    // through a member pointer.
    const auto styleButton = [&](const QString &text, const QString &tip, void (QFont::*set)(bool)) {
        auto *button = new QToolButton(m_fontBox);
        button->setText(text);
        button->setToolTip(tip);
        button->setCheckable(true);
        QFont face = button->font();
        (face.*set)(true);
        button->setFont(face);
        return button;
    };
    m_bold = styleButton(QStringLiteral("B"), QStringLiteral("粗体"), &QFont::setBold);
    m_italic = styleButton(QStringLiteral("I"), QStringLiteral("斜体"), &QFont::setItalic);
    m_underline = styleButton(QStringLiteral("U"), QStringLiteral("下划线"), &QFont::setUnderline);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_fontSize, 1);
    sizeRow->addWidget(m_bold);
    sizeRow->addWidget(m_italic);
    sizeRow->addWidget(m_underline);
    m_hAlign = new TzrComboBox(m_fontBox);
    m_hAlign->setObjectName(QStringLiteral("cbHAlign"));
    m_hAlign->addItems({QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")});
    m_vAlign = new TzrComboBox(m_fontBox);
    m_vAlign->addItems({QStringLiteral("顶端"), QStringLiteral("居中"), QStringLiteral("底端")});
    auto *alignRow = new QHBoxLayout;
    alignRow->addWidget(m_hAlign);
    alignRow->addWidget(m_vAlign);
    m_wordWrap = new QCheckBox(QStringLiteral("自动换行"), m_fontBox);
    fontForm->addRow(QStringLiteral("字体:"), m_font);
    fontForm->addRow(QStringLiteral("字号:"), sizeRow);
    fontForm->addRow(QStringLiteral("对齐:"), alignRow);
    fontForm->addRow(m_wordWrap);
    layout->addWidget(m_fontBox);

    m_frameBox = new QGroupBox(QStringLiteral("边框和颜色"), page);
    auto *frameForm = new QFormLayout(m_frameBox);
    auto *sides = new QHBoxLayout;
    static const char *sideNames[] = {"左", "上", "右", "下"};
    // Maps each side check box to its frame bit; RefreshObjects keeps a copy of this table that
    // must match it.
    static const int sideBits[] = {TReportObject::fsLeft, TReportObject::fsTop, TReportObject::fsRight, TReportObject::fsBottom};
    for (int i = 0; i < 4; ++i) {
        m_frame[i] = new QCheckBox(QString::fromUtf8(sideNames[i]), m_frameBox);
        sides->addWidget(m_frame[i]);
        const int bit = sideBits[i];
        connect(m_frame[i], &QCheckBox::toggled, this, [this, bit](bool on) {
            // Sets or clears only this side's bit, so the other sides stay as they were on each
            // selected object. For example, unchecking the top of a frame with left and top leaves
            // only left.
            ChangeObjects(QStringLiteral("边框"), ppFrame, [bit, on](TReportObject &o) { o.Frame = on ? o.Frame | bit : o.Frame & ~bit; });
        });
    }
    sides->addStretch(1);
    auto *all = new QToolButton(m_frameBox);
    all->setText(QStringLiteral("四边"));
    all->setObjectName(QStringLiteral("btnFrameAll"));
    auto *none = new QToolButton(m_frameBox);
    none->setText(QStringLiteral("无边框"));
    m_lineWidth = new QDoubleSpinBox(m_frameBox);
    m_lineWidth->setRange(0.1, 10);
    m_lineWidth->setDecimals(1);
    m_lineWidth->setSingleStep(0.5);
    m_lineWidth->setSuffix(QStringLiteral(" 磅"));
    m_lineWidth->setKeyboardTracking(false);
    m_color = new QPushButton(QStringLiteral("前景"), m_frameBox);
    m_color->setToolTip(QStringLiteral("文字、线条和边框的颜色"));
    m_fill = new QPushButton(QStringLiteral("背景"), m_frameBox);
    m_fill->setToolTip(QStringLiteral("文本和矩形的填充颜色"));
    auto *noFill = new QToolButton(m_frameBox);
    noFill->setText(QStringLiteral("无背景"));
    // Property -1 makes ChangeObjects pass mgNone; the all-sides, no-frame, color and picture
    // actions do the same.
    connect(noFill, &QToolButton::clicked, this,
        [this] { ChangeObjects(QStringLiteral("背景颜色"), -1, [](TReportObject &o) { o.FillColor.clear(); }); });
    auto *colors = new QHBoxLayout;
    colors->addWidget(m_color);
    colors->addWidget(m_fill);
    colors->addWidget(noFill);
    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(m_lineWidth, 1);
    widthRow->addWidget(all);
    widthRow->addWidget(none);
    frameForm->addRow(QStringLiteral("边框:"), sides);
    frameForm->addRow(QStringLiteral("线宽:"), widthRow);
    frameForm->addRow(QStringLiteral("颜色:"), colors);
    layout->addWidget(m_frameBox);

    m_pictureBox = new QGroupBox(QStringLiteral("图片"), page);
    auto *pictureForm = new QVBoxLayout(m_pictureBox);
    auto *choose = new QPushButton(QStringLiteral("选择图片..."), m_pictureBox);
    m_keepAspect = new QCheckBox(QStringLiteral("保持长宽比例"), m_pictureBox);
    pictureForm->addWidget(choose);
    pictureForm->addWidget(m_keepAspect);
    layout->addWidget(m_pictureBox);

    auto *placeBox = new QGroupBox(QStringLiteral("位置和大小"), page);
    auto *placeForm = new QFormLayout(placeBox);
    static const char *placeNames[] = {"左:", "上:", "宽:", "高:"};
    for (int i = 0; i < 4; ++i) {
        // Left and top may go down to -1000 mm, width and height only down to 0; all four go up to
        // 2000.
        m_geometry[i] = MmBox(placeBox, i < 2 ? -1000 : 0, 2000);
        m_geometry[i]->setObjectName(QStringLiteral("seGeometry%1").arg(i));
        placeForm->addRow(QString::fromUtf8(placeNames[i]), m_geometry[i]);
        connect(m_geometry[i], &QDoubleSpinBox::valueChanged, this, [this, i](double value) {
            // ppLeft + i picks the key per field: i = 2 gives ppWidth, so the width box and the
            // left box carry different keys.
            ChangeObjects(QStringLiteral("位置和大小"), ppLeft + i, [i, value](TReportObject &o) {
                double *fields[] = {&o.Left, &o.Top, &o.Width, &o.Height};
                *fields[i] = value;
            });
        });
    }
    layout->addWidget(placeBox);
    layout->addStretch(1);

    // textChanged fires on every keystroke and sends the whole text, and ppText lets these edits
    // merge. Text inserted by InsertIntoText also arrives here.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_text->toPlainText();
        ChangeObjects(QStringLiteral("文本"), ppText, [text](TReportObject &o) { o.Text = text; });
    });
    // currentTextChanged fires when a preset is picked and on each typed character.
    connect(m_format, &QComboBox::currentTextChanged, this, [this](const QString &format) {
        ChangeObjects(QStringLiteral("显示格式"), ppFormat, [format](TReportObject &o) { o.Format = format; });
    });
    connect(m_showText, &QCheckBox::toggled, this,
        [this](bool on) { ChangeObjects(QStringLiteral("显示文字"), ppShowText, [on](TReportObject &o) { o.ShowText = on; }); });
    // Only the family name is stored, not the rest of the chosen QFont.
    connect(m_font, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        const QString family = font.family();
        ChangeObjects(QStringLiteral("字体"), ppFont, [family](TReportObject &o) { o.FontFamily = family; });
    });
    connect(m_fontSize, &QDoubleSpinBox::valueChanged, this,
        [this](double size) { ChangeObjects(QStringLiteral("字号"), ppFontSize, [size](TReportObject &o) { o.FontSize = size; }); });
    connect(m_bold, &QToolButton::toggled, this,
        [this](bool on) { ChangeObjects(QStringLiteral("粗体"), ppBold, [on](TReportObject &o) { o.Bold = on; }); });
    connect(m_italic, &QToolButton::toggled, this,
        [this](bool on) { ChangeObjects(QStringLiteral("斜体"), ppItalic, [on](TReportObject &o) { o.Italic = on; }); });
    connect(m_underline, &QToolButton::toggled, this,
        [this](bool on) { ChangeObjects(QStringLiteral("下划线"), ppUnderline, [on](TReportObject &o) { o.Underline = on; }); });
    connect(m_hAlign, &QComboBox::activated, this, [this](int index) {
        ChangeObjects(QStringLiteral("水平对齐"), ppHAlign, [index](TReportObject &o) { o.HAlign = TReportObject::THAlign(index); });
    });
    connect(m_vAlign, &QComboBox::activated, this, [this](int index) {
        ChangeObjects(QStringLiteral("垂直对齐"), ppVAlign, [index](TReportObject &o) { o.VAlign = TReportObject::TVAlign(index); });
    });
    connect(m_wordWrap, &QCheckBox::toggled, this,
        [this](bool on) { ChangeObjects(QStringLiteral("自动换行"), ppWordWrap, [on](TReportObject &o) { o.WordWrap = on; }); });
    connect(all, &QToolButton::clicked, this,
        [this] { ChangeObjects(QStringLiteral("边框"), -1, [](TReportObject &o) { o.Frame = TReportObject::fsAll; }); });
    connect(none, &QToolButton::clicked, this, [this] { ChangeObjects(QStringLiteral("边框"), -1, [](TReportObject &o) { o.Frame = 0; }); });
    connect(m_lineWidth, &QDoubleSpinBox::valueChanged, this,
        [this](double width) { ChangeObjects(QStringLiteral("线宽"), ppLineWidth, [width](TReportObject &o) { o.LineWidth = width; }); });
    connect(m_color, &QPushButton::clicked, this, [this] { ChooseColor(false); });
    connect(m_fill, &QPushButton::clicked, this, [this] { ChooseColor(true); });
    connect(choose, &QPushButton::clicked, this, &TReportPropertyPanel::ChoosePicture);
    connect(m_keepAspect, &QCheckBox::toggled, this, [this](bool on) {
        ChangeObjects(QStringLiteral("保持比例"), ppKeepAspect, [on](TReportObject &o) { o.KeepAspectRatio = on; });
    });
    return page;
}

// Ignored while m_refreshing is set, so a widget update made by Refresh never reaches the design
// as an edit. A negative property becomes mgNone; any other becomes mgProperty plus the property.
void TReportPropertyPanel::ChangeObjects(const QString &text, int property, const std::function<void(TReportObject &)> &change)
{
    if (m_refreshing)
        return;
    m_design->ChangeSelected(text, property < 0 ? TReportDesign::mgNone : TReportDesign::mgProperty + property, change);
}

// Same guard as ChangeObjects, but every caller passes a TProperty, so the key is always
// mgProperty plus it.
void TReportPropertyPanel::ChangePage(const QString &text, int property, const std::function<void(TReportPage &)> &change)
{
    if (m_refreshing)
        return;
    m_design->ChangePage(text, TReportDesign::mgProperty + property, change);
}

// Picks the stack page from the selection. A Band below 0 means the page setup, a band with no
// objects means the band editor, and anything else means the objects. m_refreshing covers the
// whole reload.
void TReportPropertyPanel::Refresh()
{
    m_refreshing = true;
    const TDesignSelection &selection = m_design->Selection();
    if (selection.Band < 0) {
        m_stack->setCurrentIndex(0);
        RefreshPage();
    } else if (selection.Objects.isEmpty()) {
        m_stack->setCurrentIndex(1);
        RefreshBand();
    } else {
        m_stack->setCurrentIndex(2);
        RefreshObjects();
    }
    m_refreshing = false;
}

// The combo shows the preset whose size matches the page's, or the last item when none does. For
// example, 241 by 140 selects index 6, while 200 by 300 leaves paper at std::size(Papers), 7, the
// extra item. If two presets matched, the later one would win.
void TReportPropertyPanel::RefreshPage()
{
    const TReportPage &page = m_design->CurrentPage();
    m_title->setText(QStringLiteral("页面: ") + page.Name);
    int paper = int(std::size(Papers));
    for (int i = 0; i < int(std::size(Papers)); ++i) {
        // qFuzzyCompare compares relative to the values' size, so small floating differences in
        // the stored sizes still match.
        if (qFuzzyCompare(Papers[i].Width, page.PaperWidth) && qFuzzyCompare(Papers[i].Height, page.PaperHeight))
            paper = i;
    }
    SetIndex(m_paper, paper);
    SetValue(m_paperWidth, page.PaperWidth);
    SetValue(m_paperHeight, page.PaperHeight);
    SetIndex(m_orientation, page.Orientation == TReportPage::poPortrait ? 0 : 1);
    const double margins[] = {page.MarginLeft, page.MarginTop, page.MarginRight, page.MarginBottom};
    for (int i = 0; i < 4; ++i)
        SetValue(m_margins[i], margins[i]);
}

// Fills the band editor for the selected band. The data set list is built only for data bands and
// their headers and footers; for any other kind it stays empty.
void TReportPropertyPanel::RefreshBand()
{
    const TReportBand &band = m_design->CurrentPage().Bands.at(m_design->Selection().Band);
    m_title->setText(TReportBand::KindName(band.Kind));
    SetValue(m_bandHeight, band.Height);
    const bool grouped = band.Kind == TReportBand::bkData || band.Kind == TReportBand::bkDataHeader
        || band.Kind == TReportBand::bkDataFooter;
    {
        const QSignalBlocker blocker(m_bandDataSet);
        m_bandDataSet->clear();
        if (grouped) {
            // Each data set prints in one data band: those of the other data bands are not offered.
            QStringList names;
            for (const QString &name : m_design->DataSets()) {
                const bool taken = std::any_of(m_design->CurrentPage().Bands.begin(), m_design->CurrentPage().Bands.end(),
                    [&](const TReportBand &other) {
                        return &other != &band && other.Kind == TReportBand::bkData
                            && other.DataSet.compare(name, Qt::CaseInsensitive) == 0;
                    });
                // A name used by another data band is still offered to headers and footers, which
                // do not claim a data set of their own.
                if (!taken || band.Kind != TReportBand::bkData)
                    names.append(name);
            }
            // The band's own data set is kept in the list even when DataSets() no longer has it,
            // so the combo can still show the stored name.
            if (!band.DataSet.isEmpty() && !names.contains(band.DataSet, Qt::CaseInsensitive))
                names.append(band.DataSet);
            if (band.Kind == TReportBand::bkData)
                m_bandDataSet->addItem(QStringLiteral("(无, 只打印一次)"), QString());
            for (const QString &name : names)
                m_bandDataSet->addItem(name, name);
            // MatchFixedString matches the stored name case-insensitively; when nothing matches,
            // findData gives -1 and std::max picks item 0. Example: data sets d0 and d1, another
            // data band on D1, and this data band on none: the items are the none entry and d0,
            // and index 0 is chosen.
            m_bandDataSet->setCurrentIndex(std::max(0, m_bandDataSet->findData(band.DataSet, Qt::UserRole, Qt::MatchFixedString)));
        }
    }
    // A header and a footer belong to their data band and follow its data set.
    m_bandDataSet->setEnabled(band.Kind == TReportBand::bkData);
    // The reprint option is shown only for data headers, though its checked state is loaded for
    // every band.
    m_reprint->setVisible(band.Kind == TReportBand::bkDataHeader);
    SetChecked(m_reprint, band.ReprintOnNewPage);
}

// The first selected object decides which groups show and what every editor displays. With several
// objects, the title gives their count and the text editor is disabled, while the other edits
// still apply to all of them.
void TReportPropertyPanel::RefreshObjects()
{
    const QList<TReportObject> objects = m_design->SelectedObjects();
    const TReportObject &first = objects.first();
    m_title->setText(objects.size() == 1 ? KindName(first.Kind) : QStringLiteral("%1 个对象").arg(objects.size()));
    const bool texts = first.Kind == TReportObject::okText || first.Kind == TReportObject::okBarcode;
    m_textBox->setVisible(texts);
    m_fontBox->setVisible(texts);
    m_pictureBox->setVisible(first.Kind == TReportObject::okPicture);
    m_showText->setVisible(first.Kind == TReportObject::okBarcode);
    m_format->setEnabled(first.Kind == TReportObject::okText);
    m_text->setEnabled(objects.size() == 1);
    // Frame sides are disabled for lines and rectangles; fill is enabled only for text and
    // rectangles.
    for (QCheckBox *side : m_frame)
        side->setEnabled(first.Kind != TReportObject::okLine && first.Kind != TReportObject::okRectangle);
    m_fill->setEnabled(first.Kind == TReportObject::okText || first.Kind == TReportObject::okRectangle);

    // Typing keeps its cursor: the text is set again only when it changed elsewhere (undo).
    if (m_text->toPlainText() != first.Text) {
        const QSignalBlocker blocker(m_text);
        m_text->setPlainText(first.Text);
    }
    if (m_format->currentText() != first.Format) {
        const QSignalBlocker blocker(m_format);
        m_format->setEditText(first.Format);
    }
    SetChecked(m_showText, first.ShowText);
    {
        const QSignalBlocker blocker(m_font);
        // Blocked like the other widgets: a currentFontChanged here would write the combo's family
        // back into FontFamily.
        m_font->setCurrentFont(QFont(first.FontFamily));
    }
    SetValue(m_fontSize, first.FontSize);
    SetChecked(m_bold, first.Bold);
    SetChecked(m_italic, first.Italic);
    SetChecked(m_underline, first.Underline);
    SetIndex(m_hAlign, first.HAlign);
    SetIndex(m_vAlign, first.VAlign);
    SetChecked(m_wordWrap, first.WordWrap);
    // Must match the table in BuildObjectPage; a side is checked when its bit is set in Frame.
    static const int sideBits[] = {TReportObject::fsLeft, TReportObject::fsTop, TReportObject::fsRight, TReportObject::fsBottom};
    for (int i = 0; i < 4; ++i)
        SetChecked(m_frame[i], first.Frame & sideBits[i]);
    SetValue(m_lineWidth, first.LineWidth);
    PaintSwatch(m_color, first.Color);
    PaintSwatch(m_fill, first.FillColor);
    SetChecked(m_keepAspect, first.KeepAspectRatio);
    const double geometry[] = {first.Left, first.Top, first.Width, first.Height};
    for (int i = 0; i < 4; ++i)
        SetValue(m_geometry[i], geometry[i]);
}

// Inserts at the editor's cursor only when the object page is shown, the text group is visible and
// the editor is enabled (a single text or barcode object), and reports whether it did. The
// insertion raises textChanged, which stores the text like typing. isVisibleTo checks against the
// panel, not the screen.
bool TReportPropertyPanel::InsertIntoText(const QString &text)
{
    if (m_stack->currentIndex() != 2 || !m_textBox->isVisibleTo(this) || !m_text->isEnabled())
        return false;
    m_text->textCursor().insertText(text);
    return true;
}

// Unlike InsertIntoText, this does not require the editor to be enabled, so it also focuses the
// disabled editor of a multi-object selection.
void TReportPropertyPanel::FocusText()
{
    if (m_stack->currentIndex() == 2 && m_textBox->isVisibleTo(this)) {
        m_text->setFocus(Qt::OtherFocusReason);
        m_text->moveCursor(QTextCursor::End);
    }
}

// Starts the dialog on the first object's color, or white when it has none; nothing changes when
// no object is selected or the dialog is cancelled. The chosen color is stored as its name(), a
// #rrggbb string, in every selected object.
void TReportPropertyPanel::ChooseColor(bool fill)
{
    const QList<TReportObject> objects = m_design->SelectedObjects();
    if (objects.isEmpty())
        return;
    const QString current = fill ? objects.first().FillColor : objects.first().Color;
    QColorDialog dialog(current.isEmpty() ? QColor(Qt::white) : QColor::fromString(current), this);
    dialog.setWindowTitle(fill ? QStringLiteral("背景颜色") : QStringLiteral("颜色"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.selectedColor().name();
    ChangeObjects(fill ? QStringLiteral("背景颜色") : QStringLiteral("颜色"), -1,
        [fill, name](TReportObject &o) { (fill ? o.FillColor : o.Color) = name; });
}

// Reads the whole file and accepts it only if QImage can decode it, throwing EReportError
// otherwise; the raw file bytes, not the decoded image, are stored. A cancelled dialog returns an
// empty name and changes nothing.
void TReportPropertyPanel::ChoosePicture()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("选择图片"), QString(),
        QStringLiteral("图片文件 (*.png *.jpg *.jpeg *.bmp);;所有文件 (*)"));
    if (file.isEmpty())
        return;
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly))
        throw EReportError(QStringLiteral("无法读取文件 %1.").arg(file));
    const QByteArray bytes = picture.readAll();
    if (QImage::fromData(bytes).isNull())
        throw EReportError(QStringLiteral("%1 不是能打印的图片 (PNG, JPEG 或 BMP).").arg(file));
    ChangeObjects(QStringLiteral("图片"), -1, [bytes](TReportObject &o) {
        // Only picture objects take the bytes; other kinds in a mixed selection are left
        // unchanged.
        if (o.Kind == TReportObject::okPicture)
            o.Picture = bytes;
    });
}

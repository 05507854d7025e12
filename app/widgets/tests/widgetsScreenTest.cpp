// Renders the widget library's editors, buttons and small controls with realistic values into
// screens/widgets.png, so that a person can look at them without running the program.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"

#include "widgets/AxisDirection.h"
#include "widgets/CAction.h"
#include "widgets/CCheckBox.h"
#include "widgets/CColorButton.h"
#include "widgets/CComboBox.h"
#include "widgets/CDropButton.h"
#include "widgets/CGpoRadioButton.h"
#include "widgets/CGroupBox.h"
#include "widgets/CImageButton.h"
#include "widgets/CIpEdit.h"
#include "widgets/CLineChart.h"
#include "widgets/CLongPressButton.h"
#include "widgets/CNumberDoubleEdit.h"
#include "widgets/CNumberIntEdit.h"
#include "widgets/CTextButton.h"
#include "widgets/ImageZoomComponent.h"
#include "widgets/MenuButton.h"
#include "widgets/QLineWidthCombobox.h"
#include "widgets/ShortKeyEdit.h"
#include "widgets/SplitWidget.h"
#include "widgets/VideoPageWidget.h"
#include "widgets/uiHelpers.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {
// The window is shown first so that its layout has sized the child widgets by the time the picture
// is taken.
void saveScreen(QWidget& window, const QString& name)
{
    window.show();
    app_test::saveScreenshot(window, APP_SCREENS_DIR, name);
}

// A level picture of the port pages: a square wave drawn high or low.
QString levelPicture(const QTemporaryDir& dir, bool high)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before drawing; transparent lets the
    // button show around the line.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0, 125, 255), 3));
    // y grows downwards, so 6 is near the top. For high the line runs at 26 from x 2 to 10, at 6
    // up to 22 and back at 26 up to 30; low swaps the two heights.
    const int level = high ? 6 : 26;
    const int rest = high ? 26 : 6;
    painter.drawPolyline(QPolygon({QPoint(2, rest), QPoint(10, rest), QPoint(10, level),
                                   QPoint(22, level), QPoint(22, rest), QPoint(30, rest)}));
    // The painter must be finished with the image before it is saved.
    painter.end();
    const QString path = dir.filePath(high ? "highlevel.png" : "lowlevel.png");
    image.save(path);
    return path;
}

// A row of widgets side by side.
QWidget* row(std::initializer_list<QWidget*> widgets)
{
    // Has no parent yet: the layout that the row is added to takes it over, and its own layout has
    // taken over the widgets by then.
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return holder;
}
}  // namespace

// These tests compare nothing themselves; each one fills a window and saves it under its own name:
// widgets, CLineChart and VideoPageWidget.
class WidgetsScreenTest : public QObject {
    Q_OBJECT
private slots:
    void valueEditorsAndControls()
    {
        QWidget window;
        window.setWindowTitle("Widgets");
        // Installed on the window, so widgets added as rows become its children and are deleted
        // with it. That is why the controls below are created without a parent.
        auto* form = new QFormLayout(&window);

        auto* speed = new CNumberDoubleEdit;
        speed->setRange(1, 20000, 3);
        speed->setValue(1500);
        auto* power = new CNumberIntEdit;
        power->setRange(0, 100, 0);
        power->setValue(80);
        auto* frequency = new CNumberDoubleEdit;
        frequency->setRange(1, 4000, 1);  // empty: the range shows as placeholder
        form->addRow("Speed (mm/s)", speed);
        form->addRow("Power (%)", power);
        form->addRow("Frequency (kHz)", frequency);

        auto* ip = new CIpEdit;
        ip->setIp("192.168.1.100");
        form->addRow("Board address", ip);

        auto* mode = new CComboBox;
        mode->insert(0, "Mark once");
        mode->insert(1, "Continuous");
        mode->insert(2, "Selected objects");
        mode->setCurrentValue(1);
        form->addRow("Marking mode", mode);

        auto* pen = new CComboBox;
        initPenBox(pen);
        pen->setCurrentValue(2);
        form->addRow("Pen", pen);
        auto* doorInput = new CComboBox;
        initComboGPI(doorInput, 8);
        doorInput->setCurrentValue(2);
        // Lives until the end of the test, so the picture files still exist while the window is
        // drawn and saved.
        QTemporaryDir pictures;
        auto* doorLevel = new CImageButton;
        // Inserted first, which makes it the current entry, so the high level is what the picture
        // shows.
        doorLevel->insert(levelPicture(pictures, true), 1, "High level");
        doorLevel->insert(levelPicture(pictures, false), 0, "Low level");
        doorLevel->setFixedSize(26, 26);
        auto* buzzer = new CComboBox;
        initComboGPO(buzzer, 8);
        buzzer->setCurrentValue(4);
        form->addRow("Door input, buzzer", row({doorInput, doorLevel, buzzer}));
        auto* background = new CColorButton;
        background->setColor(QColor(0, 125, 255));
        form->addRow("Canvas colour", background);

        auto* unit = new CTextButton;
        unit->insert(0, "mm");
        unit->insert(1, "inch");
        unit->setCurrentValue(0);
        auto* jog = new CLongPressButton;
        jog->setText("Jog +X");
        auto* mark = new MenuButton;
        mark->setText("Mark (F2)");
        mark->addMenuAction(new CAction("Mark selected", mark));
        mark->setMenuButtonVisible(true);
        auto* fill = new CDropButton;
        fill->insert(QIcon(levelPicture(pictures, true)), 1, "Outline");
        fill->insert(QIcon(levelPicture(pictures, false)), 2, "Hatch");
        // Called after both inserts, since it builds the menu from the values present.
        fill->initializeMenuAction();
        form->addRow("Buttons", row({unit, jog, mark, fill}));

        auto* ports = new CGroupBox;
        ports->setTitle("Output ports");
        auto* portLayout = new QHBoxLayout(ports);
        for (int i = 0; i < 4; ++i) {
            auto* port = new CGpoRadioButton;
            port->setText(QString("OUT%1").arg(i + 1));
            // The index counts from 0 and the label from 1: i = 1 gives index 1 and OUT2, the one
            // port that is checked.
            port->setProperty("index", i);
            // Radio buttons with the same parent exclude one another by default; without this,
            // checking one output would clear another.
            port->setAutoExclusive(false);
            port->setChecked(i == 1);
            portLayout->addWidget(port);
        }
        auto* redLight = new CCheckBox;
        redLight->setText("Red light");
        redLight->setChecked(true);
        form->addRow(ports);
        form->addRow("", redLight);

        auto* zoom = new ImageZoomComponent;
        zoom->setText("125%");
        auto* widths = new QLineWidthCombobox;
        QList<int> list{1, 2, 3, 4};
        widths->SetList(list);
        // The argument is a line width and not a row: 2 selects the width 2, which is the second
        // row of the list.
        widths->SetCurrentIndex(2);
        widths->setMinimumWidth(120);
        form->addRow("Zoom, line width", row({zoom, widths}));

        auto* shortcut = new ShortKeyEdit;
        shortcut->setKeySeq(Qt::Key_S, Qt::ControlModifier);
        form->addRow("Save shortcut", shortcut);
        auto* empty = new ShortKeyEdit;
        // Left without a key sequence so that the picture also shows the placeholder.
        form->addRow("Mark shortcut", empty);

        auto* areas = new QWidget;
        // A text browser asks for far more height than one word needs, so the row is held at 60
        // pixels.
        areas->setFixedHeight(60);
        auto* areasLayout = new QHBoxLayout(areas);
        areasLayout->setContentsMargins(0, 0, 0, 0);
        auto* bar = new SplitWidget;
        bar->setFixedWidth(6);
        bar->setStyleSheet("background: #8987fd;");
        auto* left = new QTextBrowser;
        left->setText("Library");
        auto* right = new QTextBrowser;
        right->setText("Canvas");
        areasLayout->addWidget(left);
        areasLayout->addWidget(bar);
        areasLayout->addWidget(right);
        form->addRow("Splitter", areas);

        auto* axis = new AxisDirection;
        // Set before the window is shown, so the first drawing uses it; the second widget keeps
        // its default direction.
        axis->m_direction = 1;
        axis->setFixedSize(60, 80);
        auto* horizontal = new AxisDirection;
        horizontal->setFixedSize(160, 40);
        form->addRow("Axis direction", row({axis, horizontal}));

        // Comes after the last row, because the size hint covers the rows added so far; the width
        // is fixed at 520.
        window.resize(520, window.sizeHint().height());
        saveScreen(window, "widgets");
    }

    void nodeChart()
    {
        CLineChart chart;
        ChartSetting setting;
        setting.title = "Grey to power";
        setting.xTitle = "Grey level";
        setting.xMax = 255;
        setting.xTickCount = 6;
        setting.yTitle = "Power (%)";
        setting.nodes = {{0, 10}, {64, 25}, {128, 45}, {200, 80}, {255, 100}};
        chart.set(setting);
        // Follows set(), which brings in the nodes; counted from 0, node 2 is the one at 128 and
        // 45.
        chart.setCurrentIndex(2);
        chart.resize(640, 420);
        saveScreen(chart, "CLineChart");
    }

    void videoPage()
    {
        VideoPageWidget page;
        page.setID("intro");
        // A heading and a bold word, so the picture shows whether rich text is formatted.
        page.textBrowser()->setHtml("<h3>Getting started</h3><p>Open a document, choose a pen and "
                                    "press <b>Mark</b>.</p>");
        page.resize(520, 380);
        saveScreen(page, "VideoPageWidget");
    }
};

APP_TEST_MAIN(WidgetsScreenTest)
#include "widgetsScreenTest.moc"

// Multi-file marking plans: an ordered list of project documents, each marked when the
// controller's inputs 0 to 4 show its pattern (optionally when a trigger input falls). The
// dialog edits, previews, saves, reopens and runs a plan; the SDK's multi-file manager marks.
// The plan file holds only paths: the dialog never writes the documents it names.
#pragma once

#include "MultiFileParam.h"
#include "foundation/MesObject.h"
#include "widgets/CDialog.h"

#include "qovlink/multiFileItem.h"

#include <QSharedPointer>

#include <memory>
#include <vector>

class DocScene;
class InteractiveObject;
class QovDev;
class QovDoc;
namespace Ui {
class CMultiFileMarkDlg;
}

class CMultiFileMarkDlg : public CDialog {
    Q_OBJECT
public:
    using ObjectList = std::vector<QSharedPointer<InteractiveObject>>;

    explicit CMultiFileMarkDlg(QWidget* parent = nullptr);
    ~CMultiFileMarkDlg() override;

    // Prepares the preview, loads the settings and reopens the last plan.
    void initialize();

    // The canonical path of an existing project document (the document extension only);
    // empty for anything else, so a plan cannot point the run at other files.
    static QString documentPath(const QString& path);

    // Open plan after the file was chosen: the checks, then the plan replaces the current one.
    void openPlanFile(const QString& path);
    // Add after the item dialog was accepted: the mask check, then the item joins the plan.
    bool addItem(const MultiFileItem& item);

    const MultiFileItemArray& items() const { return m_items; }
    const std::vector<ObjectList>& itemObjects() const { return m_itemObjs; }
    bool isModified() const { return m_bModified; }
    bool isMarking() const { return m_bMarking; }
    QString planName() const { return m_planName; }
    bool savePlanFile();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_btn_NewPlan_clicked();
    void on_btn_OpenPlan_clicked();
    void on_btn_SavePlan_clicked();
    void on_btn_Add_clicked();
    void on_btn_Del_clicked();
    void on_btn_Up_clicked();
    void on_btn_Down_clicked();
    void on_btn_Motify_clicked();
    void on_btn_ResetCount_clicked();
    void on_btn_Mark_clicked();
    void on_chk_Preview_clicked();
    void on_chk_PreviewAll_clicked();
    void on_tab_PlanWnd_cellClicked(int row, int column);
    void on_comb_TriggerPort_currentIndexChanged(int index);

public:
    void slot_devMarkstateMulit(DevPar par, MarkState state, MarkState oldState, QString name);
    void slot_devMsg(DevPar par, int32_t code, QString text, QString extra);

private:
    void updateData(bool save);
    bool loadPlanFile();
    void initTabList();
    void setTabItem(int row, const MultiFileItem& item);
    void changePreviewShapes(int row, bool preview, bool all);
    std::shared_ptr<QovDoc> creatDocPtr(QString path);
    ObjectList getDocObjList(std::shared_ptr<QovDoc> doc);
    QSharedPointer<InteractiveObject> findObjByShape(const ObjectList& objects,
                                                     const std::shared_ptr<ShapeEntity>& shape);
    void updateMarkStateUI(bool marking);
    // Empties the plan: preview objects, the three lists and the table.
    void clearPlan();
    void stopRun();
    void swapRows(int a, int b);
    // Makes dev's start inputs feed the plan; the device handed the mode before gets flat
    // marking back.
    void takeStartInputs(const std::shared_ptr<QovDev>& dev);

    std::unique_ptr<Ui::CMultiFileMarkDlg> ui;
    MultiFileItemArray m_items;
    std::vector<std::shared_ptr<QovDoc>> m_docs;
    std::vector<ObjectList> m_itemObjs;
    MultiFileParam m_param;
    QString m_planName;
    bool m_bModified = false;
    bool m_bMarking = false;
    int m_nNameIndex = 1;
    std::shared_ptr<QovDoc> m_previewDoc;
    DocScene* m_scene = nullptr;
    std::weak_ptr<QovDev> m_inputDev;  // the device whose start inputs feed the plan
};

// The client registry: creation fills and registers a client, registration keeps one entry per
// object, removal keeps the others' order, readers work on a snapshot, reset releases all.
#include "qovlink/qovClientMgr.h"

#include "qovlink/qovMsg.h"
#include "qovlink/qovMsgMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class AttachCounter : public QovMsg {
public:
    void devAttach(const DevPar&) override { ++attaches; }
    int attaches = 0;
};

using ClientList = std::vector<std::shared_ptr<QovClientProcess>>;

// Each test starts and ends with an empty registry.
class ClientMgrTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mgr->getClientList().empty()); }
    void TearDown() override { mgr->reset(); }

    QovClientMgr* mgr = QovClientMgr::instance();
};

}  // namespace

TEST_F(ClientMgrTest, CreateClientFillsAndRegistersEachClientWithItsOwnId) {
    AttachCounter callback;
    auto first = QovClientProcess::createClient(&callback, ExtInfo{"one", "two"});
    auto second = mgr->createClient(&callback, ExtInfo());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->msg(), &callback);
    EXPECT_EQ(first->info1(), "one");
    EXPECT_EQ(first->info2(), "two");
    EXPECT_EQ(first->uuid().size(), 36u);
    EXPECT_NE(first->uuid(), second->uuid());
    EXPECT_EQ(mgr->getClientList(), (ClientList{first, second}));

    // The same callback object behind two clients hears every event twice.
    QovMsgMgr::instance()->devAttach(DevPar());
    EXPECT_EQ(callback.attaches, 2);
}

TEST_F(ClientMgrTest, AddClientRegistersAnObjectOnce) {
    auto made = std::make_shared<QovClientProcess>(nullptr, ExtInfo());
    EXPECT_TRUE(mgr->getClientList().empty()) << "made, not registered";
    mgr->addClient(made);
    mgr->addClient(made);
    mgr->addClient(nullptr);
    EXPECT_EQ(mgr->getClientList(), (ClientList{made}));
}

TEST_F(ClientMgrTest, RemovalKeepsTheOthersInOrder) {
    auto a = mgr->createClient(nullptr, ExtInfo());
    auto b = mgr->createClient(nullptr, ExtInfo());
    auto c = mgr->createClient(nullptr, ExtInfo());
    mgr->removeClient(b);
    EXPECT_EQ(mgr->getClientList(), (ClientList{a, c}));
    mgr->removeClient(b);  // no longer registered: nothing
    EXPECT_EQ(mgr->getClientList(), (ClientList{a, c}));
    a->closeClient();
    EXPECT_EQ(mgr->getClientList(), (ClientList{c}));
}

TEST_F(ClientMgrTest, ASnapshotOutlivesLaterChangesAndResetReleasesEveryClient) {
    std::weak_ptr<QovClientProcess> watched = mgr->createClient(nullptr, ExtInfo());
    const ClientList snapshot = mgr->getClientList();
    mgr->createClient(nullptr, ExtInfo());
    EXPECT_EQ(snapshot.size(), 1u);
    mgr->reset();
    EXPECT_TRUE(mgr->getClientList().empty());
    EXPECT_FALSE(watched.expired()) << "the snapshot still holds it";
    EXPECT_EQ(snapshot.front(), watched.lock());
}

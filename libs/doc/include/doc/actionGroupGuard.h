// A scope that makes every edit of a document inside it one undo step.
#pragma once

#include "utils/nonCopyable.h"

#include <memory>

class DocEntity;

class ActionGroupGuard : utils::NonCopyable {
public:
    explicit ActionGroupGuard(std::shared_ptr<DocEntity> doc);
    ~ActionGroupGuard();

private:
    std::shared_ptr<DocEntity> m_doc;
};

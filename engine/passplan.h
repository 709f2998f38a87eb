#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The passes of one clean run, in the order they run: every type on every storage root, types
// outer and roots inner. The run walks them, and its listings plan by them what a later pass may
// still find.
class PassPlan
{
public:
    struct Pass {
        int type; // in types()
        int root; // in roots()
    };

    PassPlan(const QStringList& types, const QStringList& roots);

    const QStringList& types() const { return typeList; }
    const QStringList& roots() const { return rootList; }
    const std::vector<Pass>& passes() const { return order; }
    const QString& typeOf(const Pass& pass) const { return typeList[pass.type]; }
    const QString& rootOf(const Pass& pass) const { return rootList[pass.root]; }

private:
    QStringList typeList;
    QStringList rootList;
    std::vector<Pass> order;
};

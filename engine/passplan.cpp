/*
 * Builds the passes as index pairs: two types and two roots give (0,0), (0,1), (1,0), (1,1).
 */
#include "passplan.h"

PassPlan::PassPlan(const QStringList& types, const QStringList& roots)
    : typeList(types)
    , rootList(roots)
{
    order.reserve(size_t(types.size() * roots.size()));
    for (int type = 0; type < int(types.size()); ++type)
        for (int root = 0; root < int(roots.size()); ++root)
            order.push_back({type, root});
}

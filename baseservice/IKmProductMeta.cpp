/*
 * Creates a product meta object for an id, under shared ownership.
 */
#include "IKmProductMeta.h"

std::shared_ptr<IKmProductMeta> IKmProductMeta::MallocProductMeta(const std::string &productId)
{
    return std::shared_ptr<IKmProductMeta>(new IKmProductMeta(productId));
}

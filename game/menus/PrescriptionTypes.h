#pragma once
// Content registration of the prescription record.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// The record PrescriptionItemObtained (total, unitCoin) and PrescriptionManager (common, primary,
// important, none, endingPathType; operation-free: its calls take arguments).
void RegisterPrescriptionTypes(content::TypeRegistry& types);
}  // namespace nw::game

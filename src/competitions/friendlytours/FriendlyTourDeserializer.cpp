/*
 * Binds the tour reader to the inherited single and list parsing.
 */
#include "competitions/friendlytours/FriendlyTourDeserializer.h"

FriendlyTourDeserializer::FriendlyTourDeserializer() : BaseDeserializer("FriendlyTourModel", &FriendlyTourModel::Read)
{}

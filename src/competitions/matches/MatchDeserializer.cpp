#include "competitions/matches/MatchDeserializer.h"

MatchDeserializer::MatchDeserializer() : BaseDeserializer("MatchModel", &MatchModel::Read)
{}

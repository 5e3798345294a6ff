/*
 * Moves a pitch point between JSON and memory under the keys x and y, without clamping either
 * fraction.
 */
#include "squad/models/FieldCoordinate.h"

#include "platform/json/Reader.h"
#include "platform/json/Writer.h"

void FieldCoordinate::Read(platform::json::Reader& in, FieldCoordinate& model)
{
    in.Read("x", model.x);
    in.Read("y", model.y);
}

void FieldCoordinate::Write(platform::json::Writer& out, const FieldCoordinate& model)
{
    out.Write("x", model.x);
    out.Write("y", model.y);
}

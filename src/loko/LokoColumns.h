#pragma once

namespace selvana::loko {

// sg_vozila: one row per vehicle; column 4 is never written.
enum VehicleColumn {
    VehicleRowNumber = 0,
    VehicleNumber = 1,
    VehicleMake = 2,
    VehiclePlate = 3,
    VehicleOwner = 5,
    VehicleNote = 6,
    VehicleColumnCount = 7
};

// sg_evidencija: one row per drive; columns 1 to 12 are the bound drive fields, in order.
enum DriveColumn {
    DriveNumber = 0,
    DriveDate = 1,
    DriveEmployee = 2,
    DriveOdometerStart = 3,
    DriveOdometerEnd = 4,
    DriveKm = 5,
    DriveRate = 6,
    DriveAmount = 7,
    DriveOtherCost = 8,
    DriveTotal = 9,
    DriveJob = 10,
    DriveRoute = 11,
    DriveTime = 12,
    DriveVehicle = 13,
    DriveColumnCount = 14
};

} // namespace selvana::loko

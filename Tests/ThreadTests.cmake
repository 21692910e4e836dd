# The tests of the collection's workers, the acquisition manager and the transports' reader threads run
# again under ThreadSanitizer: they carry the label "threads" beside their area's.
foreach(area Collection Acquisition Transports Handheld GPS)
  if(DEFINED ${area}Tests_TESTS)
    set_tests_properties(${${area}Tests_TESTS} PROPERTIES LABELS "${area};threads")
  endif()
endforeach()
# So does the program started with simulated units, which collect on the family's workers.
if(DEFINED ShellTests_TESTS)
  foreach(test ${ShellTests_TESTS})
    if(test MATCHES "^SimulatedUnitsTest\\.")
      set_tests_properties(${test} PROPERTIES LABELS "Shell;threads")
    endif()
  endforeach()
endif()
# So does the collection that the data-collection dialog sets up on the dialog host.
if(DEFINED DialogsTests_TESTS)
  foreach(test ${DialogsTests_TESTS})
    if(test MATCHES "^GDataCollectionDialogTest\\.UserSetUpCollection")
      set_tests_properties(${test} PROPERTIES LABELS "Dialogs;threads")
    endif()
  endforeach()
endif()
# So do the older interface's tests that run its workers against the simulated unit.
if(DEFINED OlderInterfacesTests_TESTS)
  foreach(test ${OlderInterfacesTests_TESTS})
    if(test MATCHES "Benchlink(Road|DigitalRoad|TwoPhotogate|StoredLock|DigitalPrepare|Sensor|Transport)Test\\.")
      set_tests_properties(${test} PROPERTIES LABELS "OlderInterfaces;threads")
    endif()
  endforeach()
endif()
# So do the wireless dynamics sensor's tests that run its link's reader thread, and the instruments'
# collections on their handlers' workers.
if(DEFINED InstrumentsTests_TESTS)
  foreach(test ${InstrumentsTests_TESTS})
    if(test MATCHES "^(Cases/)?(BlobSource|BlobResync|BlobBadSequence|Stuntman)" OR
       test MATCHES "^(ElutorRoadTest|OhausSourceTest|WattsUpSourceTest|SWBLinesTest)\\.")
      set_tests_properties(${test} PROPERTIES LABELS "Instruments;threads")
    endif()
  endforeach()
endif()
# So do the spectrometers' collections on their collect handler's worker.
if(DEFINED SpectrometersTests_TESTS)
  foreach(test ${SpectrometersTests_TESTS})
    if(test MATCHES "^SpectrometerEndToEndTest\\.")
      set_tests_properties(${test} PROPERTIES LABELS "Spectrometers;threads")
    endif()
  endforeach()
endif()
# So do the wireless kit's tests whose deliveries and adverts come from other threads, and its BlueZ radio's
# worker against the private bus.
if(DEFINED LumoTests_TESTS)
  foreach(test ${LumoTests_TESTS})
    if(test MATCHES "^(BLECentralTest|QBXClientMessagingTest|BLECentralFirstCallTest)\\.")
      set_tests_properties(${test} PROPERTIES LABELS "Lumo;threads")
    endif()
  endforeach()
endif()
if(DEFINED PlatformTests_TESTS)
  foreach(test ${PlatformTests_TESTS})
    if(test MATCHES "^(Settings/)?(GBlueZRadioTest|BlueZStateTest|GBlueZBusTest)" OR
       test MATCHES "^GRunLoopTest\\.(BlocksFromAWorker|EveryBlockFromAWorker|ATimerOfAnotherThreadsLoop)")
      set_tests_properties(${test} PROPERTIES LABELS "Platform;threads")
    endif()
  endforeach()
endif()
# So do the wireless sensors' collections on their handler's worker.
if(DEFINED LumoTests_TESTS)
  foreach(test ${LumoTests_TESTS})
    if(test MATCHES "^ZIDIBluetoothSmartCollectionTest\\.")
      set_tests_properties(${test} PROPERTIES LABELS "Lumo;threads")
    endif()
  endforeach()
endif()
# So do the export's web requests on their workers.
if(DEFINED DataServerTests_TESTS)
  foreach(test ${DataServerTests_TESTS})
    if(test MATCHES "^GExport(HttpsRequest|DirectToLabArchives|GoogleDriveRequest)Test\\.")
      set_tests_properties(${test} PROPERTIES LABELS "DataServer;threads")
    endif()
  endforeach()
endif()
# So do the movies' and the capture's tests that run threads of their own: the movie decoder thread and
# the movies that play on it, the camera manager's probes, the capture sessions' reader threads, the movie
# recorder's thread with the movie capture on it, and the sound inputs' reader threads.
if(DEFINED PlatformTests_TESTS)
  foreach(test ${PlatformTests_TESTS})
    if(test MATCHES "^(GMovieDecoderThreadTest\\.|GFFmpegMoviePageObjectTest\\.Playing)" OR
       test MATCHES "^(Cameras/)?MCCameraMgr(Probe)?Test\\." OR
       test MATCHES "^(MCVideoOperation|GCaptureSession|GFFmpegMovieRecorder|MCVideoCaptureOperation|GSoundInput)Test\\.")
      set_tests_properties(${test} PROPERTIES LABELS "Platform;threads")
    endif()
  endforeach()
endif()

"""Templates of the application-wide services, the project context, and the reporter objects that the
loading and level scenes carry."""


def templates(write):
    def single(name, comps):
        write("templates/%s.json" % name, {"object": {"id": "root", "name": name, "components": comps}})
    # The advertising service and the mediation SDK's factory share one object.
    single("AdsService", [{"type": "AdsService", "_bannerProperties": {"Size": "Banner", "Position": "TopCenter"}},
                          {"type": "IronSourceFactory"}])
    write("templates/FirebaseService.json", {"object": {"id": "root", "name": "FirebaseService", "components": [
        {"type": "RemoteConfig", "id": "remote", "_allRemoteConfigs": "@holder"},
        {"type": "AllRemoteConfigs", "id": "holder", "_remoteConfig": "@remote"},
        {"type": "FirebaseService", "_remoteConfig": "@remote"}]}})
    single("SingularService", [{"type": "SingularService"}])
    single("ByteBrewService", [{"type": "ByteBrewService"}])
    single("FacebookService", [{"type": "FacebookService"}])
    single("AmplitudeService", [{"type": "AmplitudeService"}])
    single("ProjectContext", [{"type": "BootstrapInstaller", "_adServiceTemplate": "AdsService",
                               "_firebaseTemplate": "FirebaseService", "_singularTemplate": "SingularService",
                               "_byteBrewTemplate": "ByteBrewService", "_facebookTemplate": "FacebookService",
                               "_amplitudeTemplate": "AmplitudeService"}])
    write("templates/TapParticle.json", {"object": {"id": "root", "name": "TapParticle", "components": [
        {"type": "ParticleEffect", "duration": 0.35, "startSize": 0.3, "endSize": 1.1, "color": "#ffffffc0"},
        {"type": "PooledParticle"}]}})
    write("templates/HitEffect.json", {"object": {"id": "root", "name": "HitEffect", "components": [
        {"type": "ParticleEffect", "duration": 0.3, "startSize": 0.4, "endSize": 1.6, "color": "#fff59dff",
         "destroyOnStop": True}]}})




# The game's reporters, reached through their static Instance. Adverts can close in any scene, so every
# scene carries AdAnalytics; the loading screen reports the level it opens.
LEVEL_REPORTERS = ["LevelEvents", "FailLevel", "FinishLevel", "FreeCoinsWindow", "FreeSlotWindow", "Pause", "Restart",
                   "Shuffle", "Sort", "AdAnalytics"]


def loading_scene_objects():
    return [{"id": "events", "name": "Analytics", "components": [{"type": "LevelEvents"}, {"type": "AdAnalytics"}]}]


def level_scene_objects():
    return [{"id": "events", "name": "Analytics", "components": [{"type": t} for t in LEVEL_REPORTERS]},
            {"id": "banner", "name": "Banner", "components": [{"type": "ShowBannerAtStart"}]}]

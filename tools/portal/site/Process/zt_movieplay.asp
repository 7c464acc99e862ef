<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO) 영화</title>
<link rel="stylesheet" href="/common/portal.css">
<script src="/common/films.js"></script>
<script src="/common/catalogue.js"></script>
<script src="/common/film_player.js"></script>
<link rel="stylesheet" href="/common/film.css">
</head>
<body data-kind="2" data-sample="{{form.sample}}">
<div class="film">
  <video id="player" preload="auto" playsinline></video>
  <div id="caption"></div>
  <div id="info"></div>
</div>
</body>
</html>

<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO) 업데이트</title>
<link rel="stylesheet" href="/common/portal.css">
</head>
<body>
<h2>진타로(ZINTARO) 새 버전 {{version}}</h2>
<p>새 버전의 진타로가 준비되었습니다. 아래 업데이트 버튼을 누르면 설치파일을 받아 설치합니다.</p>
<ul>
  <li>재생 목록과 환경설정은 그대로 유지됩니다.</li>
  <li>설치가 시작되면 실행 중인 진타로는 자동으로 종료됩니다.</li>
</ul>
<p>처음 설치하시는 분은 <a href="zintaro:?CODE=1&amp;NUM=1&amp;SAMPLE=1&amp;KEY=0&amp;VER={{version}}&amp;NFILE=http%3A%2F%2F{{host}}%2FUpdate%2Ffiles%2FZintaroSetup&amp;UFILE=http%3A%2F%2F{{host}}%2FUpdate%2Ffiles%2FZintaroUpgrade">여기</a>를 누르세요.</p>
</body>
</html>
